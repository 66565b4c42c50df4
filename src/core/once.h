#pragma once

// A task run once, by the first thread that asks; a thread that asks meanwhile waits for it, and
// a task that throws is run again by the next one. Unlike std::call_once, which wakes possible
// waiters through the kernel every time, ending the task costs no system call when nobody
// waits, which matters where thousands of small tables are made.

#include <atomic>
#include <mutex>

namespace korvane {

class Once {
 public:
  template <typename F>
  void Call(F&& task) {
    if (done_.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    task();
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  std::mutex mutex_;
};

}  // namespace korvane
