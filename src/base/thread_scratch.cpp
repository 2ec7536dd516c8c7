/*
 * Keeps one pointer per thread, in fiber-local storage on Windows and under a pthread key
 * elsewhere, and has the host call the given deleter as a thread ends.
 */
#include "base/thread_scratch.h"

#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace trelin::detail {

#ifdef _WIN32

// Fiber storage calls its callback with the thread's value as the thread ends.
ThreadSlot::ThreadSlot(void (*destroy)(void*)) {
  const DWORD index = FlsAlloc(reinterpret_cast<PFLS_CALLBACK_FUNCTION>(destroy));
  if (index == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
  key_ = index;
}

// Null on a thread that has not called Set yet, which is how ThreadScratch knows that it must make
// the object.
void* ThreadSlot::Get() const {
  return FlsGetValue(static_cast<DWORD>(key_));
}

void ThreadSlot::Set(void* value) const {
  FlsSetValue(static_cast<DWORD>(key_), value);
}

#else

ThreadSlot::ThreadSlot(void (*destroy)(void*)) {
  pthread_key_t key;
  if (pthread_key_create(&key, destroy) != 0) throw std::bad_alloc();
  key_ = static_cast<std::uintptr_t>(key);
}

void* ThreadSlot::Get() const {
  return pthread_getspecific(static_cast<pthread_key_t>(key_));
}

void ThreadSlot::Set(void* value) const {
  pthread_setspecific(static_cast<pthread_key_t>(key_), value);
}

#endif

}  // namespace trelin::detail
