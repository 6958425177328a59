#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace cloud {

// The answers of whole-node reads (body and ETag) as of one version of the store, so that a
// node many players read (a leaderboard, the settings) is read, shaped and hashed once per
// committed version instead of once per request. Any thread may use it.
class NodeAnswers {
 public:
  struct Entry {
    std::string body;
    std::string etag;
  };

  // The node's answer when one was kept at exactly this version.
  std::optional<Entry> Find(const std::string& path, uint64_t version) const;
  // Keeps an answer read at a version the store had when the read began; an answer of an older
  // version than the ones kept is dropped, a newer one replaces them all.
  void Remember(const std::string& path, uint64_t version, Entry entry);

 private:
  mutable std::shared_mutex mutex_;
  uint64_t version_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace cloud
