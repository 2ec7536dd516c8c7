#pragma once
// Scratch memory that a function called for every pole keeps on each thread between calls, in
// place of a `thread_local` object: MinGW-w64 can free the storage of a thread_local object
// before its destructor has run when the thread ends, and the destructor then frees memory that
// another thread already uses (the window, which crashes a moment later). The objects here are
// deleted through a slot of the host's own thread storage, which hands its value to the deleter.
#include <cstdint>

namespace trelin {

namespace detail {

// One slot of per-thread storage; `destroy` gets a thread's value when that thread ends.
class ThreadSlot {
 public:
  explicit ThreadSlot(void (*destroy)(void*));
  void* Get() const;
  void Set(void* value) const;

 private:
  std::uintptr_t key_ = 0;
};

}  // namespace detail

// This thread's object of type T for the call site that passes `site`, made on first use and
// deleted when the thread ends. Each lambda expression has its own type, so
//   std::vector<double>& cost = ThreadScratch<std::vector<double>>([] {});
// gives every place in the code an object of its own.
template <typename T, typename Site>
T& ThreadScratch(Site) {
  static const detail::ThreadSlot slot([](void* value) { delete static_cast<T*>(value); });
  void* value = slot.Get();
  if (!value) {
    value = new T();
    slot.Set(value);
  }
  return *static_cast<T*>(value);
}

}  // namespace trelin
