/*
 * Brings the cloud service up and takes it down again. Start opens a store, obtains two secrets
 * from it, builds the tree database and the accounts over it, seeds the tree and only then
 * listens; a thread then tops up the weekly schedule every hour. Stop ends the users of these
 * objects before the objects themselves. A set front_ means the service runs, while
 * schedulerMutex_ guards stopping_ between Stop and the thread.
 */
#include "cloud/service.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "cloud/account_service.h"
#include "cloud/etag.h"
#include "cloud/http_routes.h"
#include "cloud/postgres_connection.h"
#include "cloud/postgres_store.h"
#include "cloud/secret_file.h"
#include "cloud/seed_data.h"
#include "cloud/tree_database.h"
#include "cloud/tree_store.h"

namespace cloud {
namespace {

constexpr auto kScheduleCheck = std::chrono::hours(1);

int64_t SystemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool MakeDataDir(const std::filesystem::path& dir, std::string* error) {
  std::error_code fault;
  // create_directories returns true only when it made the folder, so a folder that was already
  // there keeps its mode.
  if (std::filesystem::create_directories(dir, fault)) {
    ::chmod(dir.c_str(), 0700);  // the store and the secrets are the owner's alone
  }
  if (fault || !std::filesystem::is_directory(dir)) {
    *error = "cannot make the data folder " + dir.string();
    return false;
  }
  return true;
}

const Caller kAdministrator{"", true};

// Writes only where the node is absent: the tag of an absent node is that of null.
void PutWhereAbsent(TreeDatabase& database, const std::string& path, const Value& value,
                    const std::function<void(std::string_view)>& log) {
  static const std::string absent = ETagOf(Value());
  // The condition travels with the write, so a node that appears after the caller looked is still
  // not overwritten. Status 412 means the node exists, which is normal on every start after the
  // first, and so it is not logged.
  const Answer answer = database.Put(path, value.dump(), absent, kAdministrator);
  if (answer.status != 200 && answer.status != 412 && log) {
    log("seed: " + path + " not written: " + answer.body);
  }
}

void SeedSettings(TreeDatabase& database, const std::filesystem::path& file,
                  const std::function<void(std::string_view)>& log) {
  const auto text = ReadFile(file);
  if (!text) {
    if (log) log("seed: no " + file.string());
    return;
  }
  // With exceptions off, bad JSON gives a discarded value, which is no object and ends in the log
  // line below.
  const Value settings = Value::parse(*text, nullptr, false);
  if (!settings.is_object()) {
    if (log) log("seed: " + file.string() + " is not a JSON object of settings");
    return;
  }
  // Each setting is put on its own, so a new key in the file is added while values already in the
  // tree stay as they are.
  for (const auto& [key, value] : settings.items()) PutWhereAbsent(database, "GlobalSettings/" + key, value, log);
}

void SeedSchedule(TreeDatabase& database, const std::filesystem::path& file,
                  const std::function<void(std::string_view)>& log) {
  const auto text = ReadFile(file);
  if (!text) {
    if (log) log("seed: no " + file.string());
    return;
  }
  std::vector<std::string> problems;
  const std::vector<WeeklyPuzzle> pool = ParseWeeklyPool(*text, &problems);
  if (log) {
    for (const std::string& problem : problems) log("seed: " + problem);
  }
  const Answer schedule = database.Get("Weekly/Sp", std::nullopt, kAdministrator);
  if (schedule.status != 200) return;
  // A body of null, or one that does not parse, is no object, and WeeksToAdd then plans as for an
  // empty schedule. The time comes from the database's clock, the same one the tree uses.
  for (const auto& [key, week] : WeeksToAdd(Value::parse(schedule.body, nullptr, false), pool, database.Now())) {
    PutWhereAbsent(database, "Weekly/Sp/" + key, week, log);
  }
}

}  // namespace

std::unique_ptr<TreeStore> OpenStore(const std::filesystem::path& dataDir, std::string* error,
                                     IfDamaged ifDamaged, TreeStore::Log log) {
  if (!MakeDataDir(dataDir, error)) return nullptr;
  return OpenSqliteStore(dataDir / Service::kStoreFile, ifDamaged, std::move(log), error);
}

std::optional<std::string> KeepSecret(TreeStore& store, const std::string& name, std::string* error) {
  const std::string made = MakeSecret();
  if (made.empty()) {
    *error = "the system gave no randomness for the secret " + name;
    return std::nullopt;
  }
  std::string kept;
  const bool written = store.Write([&](StoreConnection& db) {
    // The answer of the store is returned, not `made`, because the store may already hold a secret
    // under this name. An empty answer counts as failure below.
    kept = db.KeepSecret(name, made);
    return TreeStore::JobResult::KEEP;
  });
  if (!written || kept.empty()) {
    *error = "cannot keep the secret " + name + " in the store";
    return std::nullopt;
  }
  return kept;
}

void SeedTree(TreeDatabase& database, const std::filesystem::path& seedDir,
              const std::function<void(std::string_view)>& log) {
  if (seedDir.empty()) return;
  SeedSettings(database, seedDir / "settings.json", log);
  SeedSchedule(database, seedDir / "weekly.txt", log);
}

Service::Service() = default;

Service::~Service() { Stop(); }

int Service::Start(const ServiceOptions& options, std::string* error) {
  if (front_) {
    *error = "the service runs already";
    return 0;
  }
  options_ = options;
  store_ = options_.database.empty() ? OpenStore(options_.dataDir, error, IfDamaged::KEEP_ASIDE, options_.log)
                                     : OpenPostgresStore(options_.database, options_.log, error);
  if (!store_) return 0;
  // Two clocks are kept apart from here on: treeClock for the tree, options_.clock for the
  // accounts. A clock given by the caller serves both.
  TreeDatabase::Clock treeClock = options_.clock;
  if (!options_.clock) {
    options_.clock = SystemNowMs;
    treeClock = SystemNowMs;
    if (!options_.database.empty()) {
      // Falls back to the system clock when the database gives no time. The lambda holds a bare
      // pointer to the store, so store_ must outlive database_.
      treeClock = [store = store_.get()] { return store->NowMs().value_or(SystemNowMs()); };
    }
  }
  const auto secret = KeepSecret(*store_, kSecretFile, error);
  if (!secret) return 0;
  const auto adminSecret = KeepSecret(*store_, kAdminSecretFile, error);
  if (!adminSecret) return 0;

  database_ = std::make_unique<TreeDatabase>(*store_, treeClock);
  accounts_ = std::make_unique<AccountService>(
      *store_, AccountService::Settings{*secret, *adminSecret, options_.passwordIterations, options_.clock,
                                        options_.signInLimits});
  // Seeding comes before listening, so the first request already meets the seeded tree.
  SeedTree(*database_, options_.seedDir, options_.log);

  front_ = std::make_unique<HttpFront>(options_.connectionLimits, options_.threads, kMaxBodyBytes, options_.log);
  port_ = front_->Start(options_.bind, options_.port, TreeRoutes(*database_, *accounts_, options_.log), error);
  if (port_ == 0) {
    // Start and Stop read front_ as "running", so it must not stay set after a failed listen, or
    // the next Start would be refused.
    front_.reset();
    return 0;
  }
  {
    std::lock_guard lock(schedulerMutex_);
    // An earlier Stop left this true; unless it is cleared before the thread starts, the thread
    // would end at once.
    stopping_ = false;
  }
  scheduler_ = std::thread([this] { KeepScheduleFilled(); });
  Log("listening on " + options_.bind + ":" + std::to_string(port_) + ", the store " +
      (options_.database.empty() ? (options_.dataDir / kStoreFile).string() : PrintableAddress(options_.database)));
  return port_;
}

void Service::Stop() {
  if (!front_) return;
  // Requests use the database and the accounts, so the front stops before either is destroyed.
  front_->Stop();
  {
    std::lock_guard lock(schedulerMutex_);
    // Set under the mutex so that the change cannot fall between the thread's test of the flag and
    // its sleep, where the wake-up would be lost for up to an hour.
    stopping_ = true;
  }
  schedulerWake_.notify_all();
  // The thread may be in the middle of SeedSchedule, which uses *database_, so it is joined before
  // the resets.
  if (scheduler_.joinable()) scheduler_.join();
  front_.reset();
  // Reverse order of building: accounts and database were both made over *store_, which goes last.
  accounts_.reset();
  database_.reset();
  store_.reset();
  Log("stopped");
  port_ = 0;
}

void Service::Log(std::string_view line) const {
  if (options_.log) options_.log(line);
}

void Service::KeepScheduleFilled() {
  std::unique_lock lock(schedulerMutex_);
  // wait_for returns the flag: false after a quiet hour, which runs the body, and true once Stop
  // has set it, which ends the loop.
  while (!schedulerWake_.wait_for(lock, kScheduleCheck, [this] { return stopping_; })) {
    if (options_.seedDir.empty()) continue;
    // Released while seeding, so that Stop can set the flag meanwhile; the next wait_for sees it
    // without sleeping.
    lock.unlock();
    SeedSchedule(*database_, options_.seedDir / "weekly.txt", options_.log);
    lock.lock();
  }
}

}  // namespace cloud
