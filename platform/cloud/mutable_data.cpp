/*
 * Gives a transaction body a tree to read and change by path. Handles from Child and Children
 * share one root and hold only keys, which are looked up again at each use. So a change through
 * one handle shows in the others, and a handle may name a node that does not exist yet.
 */
#include "platform/cloud/mutable_data.h"

namespace platform {
namespace {

// A list that takes a key it cannot hold as an element becomes the object it stands for.
void ListToObject(CloudValue& node) {
  // The list [5, 6] becomes {"0": 5, "1": 6}, so the old paths still find their values.
  CloudValue object = CloudValue::object();
  for (size_t i = 0; i < node.size(); ++i) object[std::to_string(i)] = std::move(node[i]);
  node = std::move(object);
}

// Walks down to the node, sets it, and tidies on the way back up. With {"Levels": {"7": {"m":
// 1}}}, setting Levels/7/m to null erases m, then the emptied 7, then Levels, and leaves an empty
// root.
void SetAt(CloudValue& node, const CloudKeys& keys, size_t depth, CloudValue value) {
  if (depth == keys.size()) {
    node = std::move(value);
    return;
  }
  const std::string& key = keys[depth];
  if (const auto index = ListIndex(key); node.is_array() && index && *index < node.size()) {
    SetAt(node[*index], keys, depth + 1, std::move(value));
    // Only a null at the end is cut off; one in the middle stays, so later elements keep their
    // index: [1, 2, 3] with element 0 removed is [null, 2, 3].
    if (*index + 1 == node.size() && node[*index].is_null()) node.erase(*index);
    return;
  }
  if (node.is_array()) ListToObject(node);
  if (!node.is_object()) {
    if (value.is_null()) return;  // nothing to remove
    node = CloudValue::object();
  }
  // Indexing creates a missing key as null; if nothing gets stored below it, the next line erases
  // it again.
  SetAt(node[key], keys, depth + 1, std::move(value));
  if (node[key].is_null() || (node[key].is_object() && node[key].empty())) node.erase(key);
}

}  // namespace

MutableData::MutableData(std::string key, CloudValue current)
    : root_(std::make_shared<CloudValue>(std::move(current))), rootKey_(std::move(key)) {}

MutableData::MutableData(std::shared_ptr<CloudValue> root, CloudKeys keys, std::string rootKey)
    : root_(std::move(root)), keys_(std::move(keys)), rootKey_(std::move(rootKey)) {}

const std::string& MutableData::key() const { return keys_.empty() ? rootKey_ : keys_.back(); }

// The reference may point into the shared tree, so do not hold it across a SetValue through any
// handle.
const CloudValue& MutableData::value() const {
  const CloudValue* node = root_.get();
  for (const std::string& key : keys_) {
    node = FindChildOf(*node, key);
    if (!node) return NullCloudValue();
  }
  return *node;
}

void MutableData::SetValue(CloudValue value) { SetAt(*root_, keys_, 0, std::move(value)); }

MutableData MutableData::Child(std::string_view path) const {
  CloudKeys keys = keys_;
  if (const auto relative = ParseCloudPath(path, nullptr))
    keys.insert(keys.end(), relative->begin(), relative->end());
  else
    keys.emplace_back(path);  // a bad key never matches and is refused when stored
  return MutableData(root_, std::move(keys), rootKey_);
}

// The handles are built from a list of keys taken now, so the body may change the tree while it
// loops over them.
std::vector<MutableData> MutableData::Children() const {
  std::vector<MutableData> children;
  const CloudValue& node = value();
  auto childAt = [&](std::string key) {
    CloudKeys keys = keys_;
    keys.push_back(std::move(key));
    children.push_back(MutableData(root_, std::move(keys), rootKey_));
  };
  if (node.is_object())
    for (const auto& item : node.items()) childAt(item.key());
  else if (node.is_array())
    for (size_t i = 0; i < node.size(); ++i) childAt(std::to_string(i));
  return children;
}

size_t MutableData::childrenCount() const {
  const CloudValue& node = value();
  return node.is_object() || node.is_array() ? node.size() : 0;
}

}  // namespace platform
