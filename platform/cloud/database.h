/*
 * Hands out references to nodes of the cloud tree that all share one client; a bad path is not
 * refused here but answered by the reference's requests.
 */
#pragma once
#include <memory>
#include <string_view>

#include "platform/cloud/database_reference.h"

namespace platform {

// The game's view of the cloud tree.
class Database {
 public:
  explicit Database(std::shared_ptr<CloudClient> client) : client_(std::move(client)) {}
  DatabaseReference RootReference() const { return DatabaseReference(client_, ""); }
  DatabaseReference GetReference(std::string_view path) const { return DatabaseReference(client_, path); }

 private:
  std::shared_ptr<CloudClient> client_;
};

}  // namespace platform
