#pragma once
// Work handed to a few threads and taken back in the order it was given: the long phases of a
// run read and draw ahead on other threads while the calling thread puts the results in place
// in the program's own order, so that the results are those of doing it all in one thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace trelin {

// Threads for the long phases of a run besides the calling one on this host (0 on a host with
// a single core).
int WorkerThreads();

// Runs jobs on `threads` workers. Results live in a ring of `ahead` slots: a worker starts job
// i only when job i - ahead has been released, which bounds the memory of a long run. Result
// has a Clear() that empties it (keeping its memory for the next job). Jobs must not throw:
// they keep their failure in their result.
template <typename Result>
class OrderedJobs {
 public:
  using Job = std::function<void(int worker, Result& result)>;

  OrderedJobs(int threads, std::size_t ahead)
      : slots_(ahead < 1 ? 1 : ahead), half_((slots_.size() + 1) / 2) {
    for (int w = 0; w < threads; ++w) threads_.emplace_back([this, w] { Work(w); });
  }
  ~OrderedJobs() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    workable_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Adds the next job; jobs may be added while others run.
  void Add(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
      done_.push_back(0);
    }
    workable_.notify_one();
  }

  // Waits for job i, which must have been added; its result is the caller's until Release(i).
  // Results are taken in the order of the jobs.
  Result& Wait(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return done_[i] != 0; });
    return slots_[i % slots_.size()];
  }
  void Release(std::size_t i) {
    slots_[i % slots_.size()].Clear();  // the caller's until released
    released_.store(i + 1);
    // Workers that wait for a free slot are woken once half the ring is free, not for every
    // slot, and the lock is taken only then: a woken or waiting thread may take the caller's
    // processor, and the caller sets the pace. Taking the lock after the store makes sure that
    // no worker misses the wake-up between testing for a free slot and waiting.
    if ((i + 1) % half_ == 0) {
      { std::lock_guard<std::mutex> lock(mutex_); }
      workable_.notify_all();
    }
  }

 private:
  void Work(int worker) {
    for (;;) {
      std::size_t i;
      Job* job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workable_.wait(lock, [&] {
          return stop_ || (next_ < jobs_.size() && next_ < released_ + slots_.size());
        });
        if (stop_) return;
        i = next_++;
        job = &jobs_[i];  // a deque keeps its elements in place as it grows
      }
      (*job)(worker, slots_[i % slots_.size()]);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_[i] = 1;
      }
      finished_.notify_one();  // only the owner waits for results
    }
  }

  std::vector<Result> slots_;
  std::size_t half_;
  std::deque<Job> jobs_;
  std::deque<char> done_;
  std::size_t next_ = 0;
  std::atomic<std::size_t> released_{0};
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable workable_, finished_;  // for the workers; for the owner
  std::vector<std::thread> threads_;
};

// Calls work(from, to) for the ranges of `count` items in pieces of `piece`, on `threads`
// threads besides the calling one (all on the calling thread when `threads` is 0). The pieces
// must not depend on each other; work must not throw.
void ParallelFor(int threads, std::size_t count, std::size_t piece,
                 const std::function<void(std::size_t from, std::size_t to)>& work);

// Gives the host back what the allocator keeps freed, notably the memory of worker threads
// freed by another one, which it would otherwise hold for them. Between the phases of a large
// run; nothing where the allocator has no such call.
void ReturnFreedMemory();

}  // namespace trelin
