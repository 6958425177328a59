/*
 * Passes work between threads through one queue under a mutex. Drain swaps the queue out and runs
 * the batch with the lock released, so work may itself call Post without deadlock.
 */
#include "engine/main_thread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    batch.swap(gQueue);
  }
  for (auto& work : batch) {
    // Caught per item, so one failure does not stop the rest of the batch.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread work failed: ") + e.what());
    }
  }
}

std::size_t MainThread::pendingCount() {
  std::lock_guard lock(gMutex);
  return gQueue.size();
}

void MainThread::Clear() {
  std::lock_guard lock(gMutex);
  gQueue.clear();
}

}  // namespace engine
