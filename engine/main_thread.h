#pragma once
#include <functional>

namespace engine {

// Work handed to the main thread from any thread; drained once per frame in arrival order.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted meanwhile waits for the next drain.
  static void Drain();
  static std::size_t pendingCount();
  static void Clear();
};

}  // namespace engine
