#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_value.h"

namespace platform {

// The node a transaction body works on: its current value, which the body may change in place,
// whole or child by child. Children share the node they came from.
class MutableData {
 public:
  MutableData(std::string key, CloudValue current);

  const std::string& key() const;
  const CloudValue& value() const;  // null when absent
  void SetValue(CloudValue value);  // null removes it

  MutableData Child(std::string_view path) const;  // created on the first SetValue
  bool HasChild(std::string_view path) const { return !Child(path).value().is_null(); }
  std::vector<MutableData> Children() const;
  size_t childrenCount() const;
  bool HasChildren() const { return childrenCount() > 0; }

  const CloudValue& root() const { return *root_; }

 private:
  MutableData(std::shared_ptr<CloudValue> root, CloudKeys keys, std::string rootKey);

  std::shared_ptr<CloudValue> root_;
  CloudKeys keys_;  // below the root
  std::string rootKey_;
};

// What a transaction body decides: store the data as it now stands, or change nothing.
class TransactionResult {
 public:
  static TransactionResult Success() { return TransactionResult(true); }
  static TransactionResult Abort() { return TransactionResult(false); }
  bool isSuccess() const { return success_; }

 private:
  explicit TransactionResult(bool success) : success_(success) {}
  bool success_;
};

}  // namespace platform
