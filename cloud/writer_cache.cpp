/*
 * Keeps nodes in a map sorted by path text, so that the nodes below a path form one range of keys.
 * Validate comes first in a job and is where stale or surplus nodes go; Find and Remember hand out
 * pointers and references into the map, good until Forget or the next Validate erases the node.
 */
#include "cloud/writer_cache.h"

namespace cloud {
namespace {

constexpr size_t kMaxNodes = 4096;

}  // namespace

void WriterCache::Validate(StoreConnection& db, uint64_t undoneGroups, uint64_t group) {
  if (group != group_) {
    const int64_t now = db.DataVersion();
    if (now != dataVersion_) nodes_.clear();
    dataVersion_ = now;
    group_ = group;
  }
  // The size is checked only here, between jobs, since clearing in Remember would break references
  // the job still holds.
  if (undoneGroups != undoneGroups_ || nodes_.size() > kMaxNodes) nodes_.clear();
  undoneGroups_ = undoneGroups;
}

WriterCache::Node* WriterCache::Find(const std::string& path) {
  const auto found = nodes_.find(path);
  return found == nodes_.end() ? nullptr : &found->second;
}

WriterCache::Node& WriterCache::Remember(const std::string& path, Shared value, std::string etag) {
  Node& node = nodes_[path];
  node = Node{std::move(value), std::move(etag)};
  return node;
}

void WriterCache::Forget(const std::vector<std::string>& keys, std::vector<Shared>* dropped) {
  auto drop = [&](std::map<std::string, Node>::iterator from, std::map<std::string, Node>::iterator to) {
    // Moved out first, so that erasing the map entries does not free a large value here.
    for (auto at = from; at != to; ++at) dropped->push_back(std::move(at->second.value));
    nodes_.erase(from, to);
  };
  auto dropOne = [&](const std::string& path) {
    const auto found = nodes_.find(path);
    if (found != nodes_.end()) drop(found, std::next(found));
  };
  std::string prefix;
  dropOne(prefix);  // the root
  for (const std::string& key : keys) {
    if (!prefix.empty()) prefix += '/';
    prefix += key;
    dropOne(prefix);
  }
  // Every node descends from the root, and their paths have no leading "/" to search by.
  if (prefix.empty()) {
    drop(nodes_.begin(), nodes_.end());
    return;
  }
  // Descendants lie in [path + "/", path + "0"): "0" follows "/".
  drop(nodes_.lower_bound(prefix + "/"), nodes_.lower_bound(prefix + "0"));
}

}  // namespace cloud
