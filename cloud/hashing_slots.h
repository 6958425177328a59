#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace cloud {

// A bound on the slow work done at once (password hashes): a burst of sign-ins takes turns
// instead of taking every worker of the service.
class HashingSlots {
 public:
  explicit HashingSlots(int slots) : free_(slots < 1 ? 1 : slots) {}

  // Takes a slot, waiting at most `wait` for one; false when none came free.
  bool Take(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, wait, [this] { return free_ > 0; })) return false;
    --free_;
    return true;
  }
  void Give() {
    {
      std::lock_guard lock(mutex_);
      ++free_;
    }
    freed_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
};

}  // namespace cloud
