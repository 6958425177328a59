#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/cloud_answer.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_value.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/cloud/mutable_data.h"
#include "platform/cloud/query_params.h"

namespace platform {

class CloudClient;

struct TransactionAnswer : CloudAnswer {
  bool committed = false;  // false: the body aborted and nothing was written
  DataSnapshot snapshot;   // the committed value, or the value the body aborted on
};

using ReadCallback = std::function<void(const SnapshotAnswer&)>;
using WriteCallback = std::function<void(const CloudAnswer&)>;
using TransactionCallback = std::function<void(const TransactionAnswer&)>;
// Runs on the client's worker, perhaps several times on ever newer data; it must use only the
// data it is given and values captured when the transaction started.
using TransactionBody = std::function<TransactionResult(MutableData&)>;

// A read of the children of a node, in an order, within bounds, limited. Each call returns a new
// query; a query built wrongly answers every read with a failure that says why.
class Query {
 public:
  Query OrderByChild(std::string_view childKey) const;
  Query OrderByKey() const;
  Query StartAt(CloudValue bound) const;
  Query EndAt(CloudValue bound) const;
  Query LimitToFirst(int count) const;
  Query LimitToLast(int count) const;

  // Reads once; the snapshot's children come in the query's order.
  void GetValueAsync(ReadCallback then) const;

 protected:
  Query(std::shared_ptr<CloudClient> client, CloudKeys keys, std::string fault);

  std::shared_ptr<CloudClient> client_;
  CloudKeys keys_;
  std::string fault_;  // a bad path or query
  QueryParams params_;
};

// A node of the cloud tree by its path. Every request is answered exactly once on the main thread;
// the callback may be left out where nobody waits for the answer.
class DatabaseReference : public Query {
 public:
  DatabaseReference(std::shared_ptr<CloudClient> client, std::string_view path);

  DatabaseReference Child(std::string_view path) const;
  DatabaseReference Parent() const;  // the root's parent is the root
  DatabaseReference Root() const;
  std::string key() const { return keys_.empty() ? "" : keys_.back(); }
  std::string path() const { return JoinCloudPath(keys_); }

  void SetValueAsync(CloudValue value, WriteCallback then = {}) const;
  // Sets every listed path, relative to this node ("Levels/7/m" or "/Levels/7/m"), all or none.
  void UpdateChildrenAsync(const CloudValue& updates, WriteCallback then = {}) const;
  void RemoveValueAsync(WriteCallback then = {}) const;
  // Reads the node, lets the body change it and writes it only if nobody wrote it meanwhile;
  // otherwise runs the body again on the newer value, up to 25 times.
  void RunTransaction(TransactionBody body, TransactionCallback then = {}) const;

 private:
  DatabaseReference(std::shared_ptr<CloudClient> client, CloudKeys keys, std::string fault);
  void Write(std::string method, std::string body, WriteCallback then) const;
};

}  // namespace platform
