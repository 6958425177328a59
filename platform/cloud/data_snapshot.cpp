/*
 * Gives read access to a JSON tree through snapshots, each a pointer to one node plus shared
 * ownership of the whole tree. A child snapshot therefore copies no values and outlives its
 * parent. The tree is const once wrapped, which keeps those pointers valid, so sorting by key has
 * to happen before a value goes into a snapshot.
 */
#include "platform/cloud/data_snapshot.h"

#include <algorithm>

#include "cloud/value_order.h"
#include "platform/cloud/cloud_path.h"

namespace platform {

// node_ is taken from root_, which works because root_ is declared first.
DataSnapshot::DataSnapshot() : root_(std::make_shared<const CloudValue>()), node_(root_.get()) {}

DataSnapshot::DataSnapshot(std::string key, CloudValue value)
    : root_(std::make_shared<const CloudValue>(std::move(value))), node_(root_.get()), key_(std::move(key)) {}

DataSnapshot::DataSnapshot(std::shared_ptr<const CloudValue> root, const CloudValue* node, std::string key)
    : root_(std::move(root)), node_(node), key_(std::move(key)) {}

DataSnapshot DataSnapshot::Child(std::string_view path) const {
  const auto keys = ParseCloudPath(path, nullptr);
  // A path that yields no keys gives an absent snapshot, not this node.
  if (!keys || keys->empty()) return DataSnapshot(root_, &NullCloudValue(), keys ? key_ : std::string(path));
  const CloudValue* node = node_;
  for (const std::string& key : *keys) {
    node = FindChildOf(*node, key);
    if (!node) return DataSnapshot(root_, &NullCloudValue(), keys->back());
  }
  return DataSnapshot(root_, node, keys->back());
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> children;
  if (node_->is_object()) {
    // child refers to the element inside the tree, so its address can be kept.
    for (const auto& [key, child] : node_->items()) children.push_back(DataSnapshot(root_, &child, key));
  } else if (node_->is_array()) {
    for (size_t i = 0; i < node_->size(); ++i)
      children.push_back(DataSnapshot(root_, &(*node_)[i], std::to_string(i)));
  }
  return children;
}

size_t DataSnapshot::childrenCount() const {
  return node_->is_object() || node_->is_array() ? node_->size() : 0;
}

// Moves the children out, orders them and inserts them into a new object, which keeps insertion
// order: "10", "a", "9" become "9", "10", "a". A list keeps its order, but objects inside it are
// sorted too.
void SortChildrenByKey(CloudValue& value) {
  if (value.is_array()) {
    for (CloudValue& child : value) SortChildrenByKey(child);
    return;
  }
  if (!value.is_object()) return;
  std::vector<std::pair<std::string, CloudValue>> children;
  for (auto& [key, child] : value.items()) children.emplace_back(key, std::move(child));
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return cloud::CompareKeys(a.first, b.first) < 0; });
  CloudValue sorted = CloudValue::object();
  for (auto& [key, child] : children) {
    SortChildrenByKey(child);
    sorted[key] = std::move(child);
  }
  value = std::move(sorted);
}

}  // namespace platform
