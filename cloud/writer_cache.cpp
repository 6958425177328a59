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
  if (undoneGroups != undoneGroups_ || nodes_.size() > kMaxNodes) nodes_.clear();
  undoneGroups_ = undoneGroups;
}

WriterCache::Node* WriterCache::Find(const std::string& path) {
  const auto found = nodes_.find(path);
  return found == nodes_.end() ? nullptr : &found->second;
}

WriterCache::Node& WriterCache::Remember(const std::string& path, Value value, std::string etag) {
  Node& node = nodes_[path];
  node = Node{std::move(value), std::move(etag)};
  return node;
}

void WriterCache::Forget(const std::vector<std::string>& keys) {
  std::string prefix;
  nodes_.erase(prefix);  // the root
  for (const std::string& key : keys) {
    if (!prefix.empty()) prefix += '/';
    prefix += key;
    nodes_.erase(prefix);
  }
  if (prefix.empty()) {
    nodes_.clear();
    return;
  }
  // Descendants lie in [path + "/", path + "0"): "0" follows "/".
  nodes_.erase(nodes_.lower_bound(prefix + "/"), nodes_.lower_bound(prefix + "0"));
}

}  // namespace cloud
