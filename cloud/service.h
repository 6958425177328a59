#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "cloud/http_front.h"
#include "cloud/sign_in_throttle.h"
#include "cloud/sqlite_store.h"
#include "cloud/tree_store.h"

namespace cloud {

class TreeDatabase;
class AccountService;

struct ServiceOptions {
  std::filesystem::path dataDir;  // the store (cloud.db) and the two secrets; made when missing
  // A PostgreSQL database ("postgresql://…") that keeps the tree, the accounts and the secrets
  // instead of dataDir, shared by every service started over it.
  std::string database;
  std::string bind = "127.0.0.1";
  int port = 0;                   // 0: any free port
  // The seed: settings.json (remote settings) and weekly.txt (weekly pool). Empty: no seeding.
  std::filesystem::path seedDir;
  int threads = 64;               // HTTP workers: requests answered at once
  ConnectionLimits connectionLimits;  // how slow, idle, large and many a client's connections may be
  int passwordIterations = 210000;
  SignInLimits signInLimits;      // how failed sign-ins are slowed down, how much hashing at once
  // One line per request and the service's own notes (never a token or a password). Called
  // from the service's threads. Empty: silent.
  std::function<void(std::string_view)> log;
  // Milliseconds since 1970-01-01 UTC; empty: the store's clock for the tree (the database's, so
  // that every service over it agrees) and the system clock for tokens and sign-in limits.
  std::function<int64_t()> clock;
};

// The cloud service: the tree store, its HTTP protocol, the access rules and the accounts. The
// game starts one inside its own process on a loopback port; `lumevard-cloud serve` runs one
// alone.
class Service {
 public:
  Service();
  ~Service();  // stops
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Opens the store, seeds it and listens. Returns the port, or 0 with *error.
  int Start(const ServiceOptions& options, std::string* error);
  // Stops listening, lets the running requests finish and closes the store. Safe to call twice.
  void Stop();

  int port() const { return port_; }
  TreeDatabase* database() { return database_.get(); }

  static constexpr const char* kStoreFile = "cloud.db";
  static constexpr const char* kSecretFile = "secret";
  static constexpr const char* kAdminSecretFile = "admin-secret";

 private:
  void Log(std::string_view line) const;
  void KeepScheduleFilled();

  ServiceOptions options_;
  std::unique_ptr<TreeStore> store_;
  std::unique_ptr<TreeDatabase> database_;
  std::unique_ptr<AccountService> accounts_;
  std::unique_ptr<HttpFront> front_;
  std::thread scheduler_;
  std::mutex schedulerMutex_;
  std::condition_variable schedulerWake_;
  bool stopping_ = false;
  int port_ = 0;
};

// Opens the store of a data folder: for the service (a damaged store is kept aside and a fresh
// one started, and the log hears of it and of every store fault), and for the administrator's
// own commands and tests (a damaged store is an error). nullptr with *error on failure.
std::unique_ptr<TreeStore> OpenStore(const std::filesystem::path& dataDir, std::string* error,
                                     IfDamaged ifDamaged = IfDamaged::FAIL,
                                     TreeStore::Log log = {});

// The service's secret kept under name in the store, made at its first start; nullopt with *error.
std::optional<std::string> KeepSecret(TreeStore& store, const std::string& name, std::string* error);

// Seeds the tree as its administrator: the remote settings where absent, and the weekly
// schedule kept four weeks ahead.
void SeedTree(TreeDatabase& database, const std::filesystem::path& seedDir,
              const std::function<void(std::string_view)>& log);

}  // namespace cloud
