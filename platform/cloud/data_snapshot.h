#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/cloud_answer.h"
#include "platform/cloud/cloud_value.h"

namespace platform {

// A node as one read found it, with its children. Copies share the data.
class DataSnapshot {
 public:
  DataSnapshot();  // absent, without a key
  DataSnapshot(std::string key, CloudValue value);

  const std::string& key() const { return key_; }
  const CloudValue& value() const { return *node_; }
  bool Exists() const { return !node_->is_null(); }

  // A child by a relative path ("s/lc"); absent when there is none.
  DataSnapshot Child(std::string_view path) const;
  bool HasChild(std::string_view path) const { return Child(path).Exists(); }
  // In the read's order: a query's order for the children it selected, else key order (keys
  // that read as integers first, by value, then the others).
  std::vector<DataSnapshot> Children() const;
  size_t childrenCount() const;
  bool HasChildren() const { return childrenCount() > 0; }

  // The value read as the game expects it; the fallback when it is absent or of another kind.
  std::string ValueAsText() const { return platform::ValueAsText(*node_); }
  int64_t ValueAsInt64(int64_t fallback = 0) const { return TryValueAsInt64(*node_).value_or(fallback); }
  double ValueAsDouble(double fallback = 0) const { return TryValueAsDouble(*node_).value_or(fallback); }
  bool ValueAsBool(bool fallback = false) const { return TryValueAsBool(*node_).value_or(fallback); }

 private:
  DataSnapshot(std::shared_ptr<const CloudValue> root, const CloudValue* node, std::string key);

  std::shared_ptr<const CloudValue> root_;
  const CloudValue* node_;
  std::string key_;
};

struct SnapshotAnswer : CloudAnswer {
  DataSnapshot snapshot;
};

// Puts the children of every object into key order, the order of a read without a query.
void SortChildrenByKey(CloudValue& value);

}  // namespace platform
