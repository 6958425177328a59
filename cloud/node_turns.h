#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

// Conditional writes of one node take turns on their way to the writer. Two that name the same
// tag cannot both win, and the second would only learn so on the writer, a group later: it waits
// for the first instead, then looks at its tag again. Any thread may use it.
class NodeTurns {
 public:
  // Held while a write is on its way; lets the next one go when it ends.
  class Turn {
   public:
    Turn(Turn&& other) noexcept : turns_(other.turns_), path_(std::move(other.path_)) { other.turns_ = nullptr; }
    Turn& operator=(Turn&&) = delete;
    ~Turn();

   private:
    friend class NodeTurns;
    Turn(NodeTurns* turns, std::string path) : turns_(turns), path_(std::move(path)) {}
    NodeTurns* turns_;
    std::string path_;
  };

  // Waits while another write of the node holds its turn. *waited: whether it had to, in which
  // case the node may have changed meanwhile.
  Turn Take(const std::string& path, bool* waited);

 private:
  struct Node {
    bool taken = false;
    int waiting = 0;
    std::condition_variable free;
  };
  void Give(const std::string& path);

  std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Node>> nodes_;  // only those taken
};

}  // namespace cloud
