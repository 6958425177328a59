/*
 * Opens the writer's connection, makes the tables over it, and hands the store a way to open more;
 * when either step fails, it returns nullptr with the reason in *error.
 */
#include "cloud/postgres_store.h"

#include "cloud/postgres_connection.h"

namespace cloud {

std::unique_ptr<TreeStore> OpenPostgresStore(const std::string& address, TreeStore::Log log, std::string* error) {
  auto writer = PostgresConnection::Open(address, error);
  if (!writer) return nullptr;
  try {
    writer->CreateTables();
  } catch (const StoreError& fault) {
    *error = "cannot make the tables of the store at " + PrintableAddress(address) + ": " + fault.what();
    return nullptr;
  }
  // Holds its own copy of the address, because the store may call it after this function returns.
  auto connect = [address](std::string* why) -> std::unique_ptr<StoreConnection> {
    return PostgresConnection::Open(address, why);
  };
  return std::make_unique<TreeStore>(std::move(writer), std::move(connect), std::move(log), TreeStore::Upkeep{},
                                     TreeStore::VersionChecks::SHARED);
}

}  // namespace cloud
