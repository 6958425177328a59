#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cloud/tree_value.h"
#include "cloud/writer_first_mutex.h"

namespace cloud {

// The answers of whole-node reads (body and ETag) as of one version of the store, so that a
// node many players read (a leaderboard, the settings) is read, shaped and hashed once per
// committed version instead of once per request. A commit of this service's own drops only the
// answers of the nodes it touched (their ancestors and descendants too); the others stay good
// for the new version. Any thread may use it.
class NodeAnswers {
 public:
  struct Entry {
    std::string body;
    std::string etag;
    std::shared_ptr<const Value> value;  // its stored form, where the answer was made from it
  };

  using Shared = std::shared_ptr<const Entry>;

  // The node's answer when one holds at exactly this version; null otherwise.
  Shared Find(const std::string& path, uint64_t version) const;
  // Keeps an answer read at a version the store had when the read began; one read before the
  // last commit heard of is dropped, for that commit may have changed it. Returns the answer.
  Shared Remember(const std::string& path, uint64_t version, Entry entry);
  // A node the commit wrote whole, with its answer after it.
  struct Written {
    std::string path;
    Entry entry;
  };
  // The store is at version now. onlyTouched: since the last commit heard of, nothing changed
  // but the nodes at these paths (and inside them), and the written ones read as given;
  // otherwise anything may have. The answers let go of go to *released, where given, for the
  // caller to free outside the lock.
  void Committed(uint64_t version, bool onlyTouched, const std::vector<std::string>& touched,
                 std::vector<Written> written = {}, std::vector<Shared>* released = nullptr);

 private:
  // Shared, so that a reader holds the lock only to take a reference, and copies outside it.
  struct Kept {
    uint64_t version;
    Shared entry;
  };
  mutable WriterFirstMutex mutex_;
  uint64_t committed_ = 0;  // the version of the last commit heard of
  std::unordered_map<std::string, Kept> entries_;
};

}  // namespace cloud
