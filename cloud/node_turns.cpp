#include "cloud/node_turns.h"

namespace cloud {

NodeTurns::Turn::~Turn() {
  if (turns_) turns_->Give(path_);
}

NodeTurns::Turn NodeTurns::Take(const std::string& path, bool* waited) {
  std::unique_lock lock(mutex_);
  auto& slot = nodes_[path];
  if (!slot) slot = std::make_unique<Node>();
  Node& node = *slot;  // stays where it is while anyone waits on it
  *waited = node.taken;
  if (node.taken) {
    ++node.waiting;
    node.free.wait(lock, [&] { return !node.taken; });
    --node.waiting;
  }
  node.taken = true;
  return Turn(this, path);
}

void NodeTurns::Give(const std::string& path) {
  std::unique_lock lock(mutex_);
  const auto found = nodes_.find(path);
  Node& node = *found->second;
  node.taken = false;
  if (node.waiting == 0) {
    nodes_.erase(found);
    return;
  }
  // One at a time: the next finds its tag stale at once, most likely, and lets the one after go.
  node.free.notify_one();
}

}  // namespace cloud
