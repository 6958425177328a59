#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cloud/store_connection.h"
#include "cloud/tree_value.h"

namespace cloud {

// The writer's memory of nodes it has just read or written, so that a busy node (a leaderboard
// many players race for) is not read back and hashed for every write. Used on the writer
// only. It forgets everything when another connection has committed (the administrator's
// command in another process) or when the store rolled a group back.
class WriterCache {
 public:
  // Values are shared, so that an answer made of one needs no copy and the writer need not
  // free one it lets go of while others wait for it.
  using Shared = std::shared_ptr<const Value>;
  struct Node {
    Shared value;      // stored form
    std::string etag;  // empty until someone needs it
  };

  // Call at the start of every job, with the store's count of undone groups and the number of
  // the group under way: the store is asked whether others committed once per group. Within a
  // job, nodes found or remembered stay where they are until Forget.
  void Validate(StoreConnection& db, uint64_t undoneGroups, uint64_t group);

  Node* Find(const std::string& path);
  Node& Remember(const std::string& path, Shared value, std::string etag = "");
  // Forgets the node at path, its ancestors and its descendants: what a write there changes.
  // Their values go to *dropped, for the caller to free.
  void Forget(const std::vector<std::string>& keys, std::vector<Shared>* dropped);

 private:
  std::map<std::string, Node> nodes_;
  int64_t dataVersion_ = -1;
  uint64_t undoneGroups_ = 0;
  uint64_t group_ = 0;  // the group whose start was validated
};

}  // namespace cloud
