#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/tree_database.h"
#include "cloud/tree_store.h"
#include "cloud_fixture.h"

namespace cloud {
namespace {

// A service in a child process, killed with SIGKILL in the middle of a burst of writes: every
// write it acknowledged must be there when the store is opened again. Over a shared database a
// second service runs beside it and serves on.
class KilledServiceTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(KilledServiceTest, EveryAcknowledgedWriteSurvivesAKill) {
  testing_support::TempDir dir;
  ServiceOptions options;
  options.dataDir = dir.path() / "data";
  options.threads = 16;
  if (GetParam() == StoreKind::POSTGRES) {
    std::string why;
    auto* cluster = SharedCluster(&why);
    if (cluster) options.database = cluster->NewDatabase(&why);
    if (options.database.empty()) GTEST_SKIP() << "the PostgreSQL store is not tested: no private cluster (" << why << ")";
  }
  int portPipe[2];
  ASSERT_EQ(::pipe(portPipe), 0);
  const pid_t child = ::fork();  // before this process has threads of its own
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(portPipe[0]);
    Service service;
    std::string error;
    const int port = service.Start(options, &error);
    if (::write(portPipe[1], &port, sizeof port) != sizeof port) ::_exit(1);
    while (true) ::pause();
  }
  ::close(portPipe[1]);
  int port = 0;
  ASSERT_EQ(::read(portPipe[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  ::close(portPipe[0]);
  ASSERT_NE(port, 0);
  std::string error;
  Service survivor;
  if (!options.database.empty()) {
    ASSERT_NE(survivor.Start(options, &error), 0) << error;
  }
  auto store = options.database.empty() ? nullptr : OpenPostgresStore(options.database, {}, &error);
  std::string adminSecret;
  if (store) {
    adminSecret = KeepSecret(*store, Service::kAdminSecretFile, &error).value_or("");
  } else {
    std::ifstream(options.dataDir / Service::kAdminSecretFile) >> adminSecret;
  }
  ASSERT_FALSE(adminSecret.empty()) << error;
  const httplib::Headers auth = {{"Authorization", "Admin " + adminSecret}};

  constexpr int kWriters = 8;
  std::mutex acknowledgedMutex;
  std::vector<std::pair<std::string, int>> acknowledged;
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_read_timeout(2, 0);
      http.set_tcp_nodelay(true);
      for (int i = 0; !stop; ++i) {
        const std::string path = "Burst/w" + std::to_string(w) + "/" + std::to_string(i);
        const auto result = http.Put(("/" + path + ".json").c_str(), auth, std::to_string(i), "application/json");
        if (!result) break;  // the service is gone
        if (result->status == 200) {
          std::lock_guard lock(acknowledgedMutex);
          acknowledged.emplace_back(path, i);
        }
      }
    });
  }
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard lock(acknowledgedMutex);
    if (acknowledged.size() >= 2000) break;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  stop = true;
  for (auto& writer : writers) writer.join();
  EXPECT_TRUE(WIFSIGNALED(status));

  if (!store) store = OpenStore(options.dataDir, &error);
  ASSERT_TRUE(store) << error;
  TreeDatabase database(*store, [] { return int64_t{0}; });
  const Caller administrator{"", true};
  for (const auto& [path, value] : acknowledged) {
    const Answer answer = database.Get(path, std::nullopt, administrator);
    ASSERT_EQ(answer.body, std::to_string(value)) << path << " was acknowledged and lost";
  }
  if (!options.database.empty()) {
    httplib::Client http("127.0.0.1", survivor.port());
    EXPECT_EQ(http.Put("/Burst/after.json", auth, "1", "application/json")->status, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledServiceTest, kBothStores, StoreKindName);

// An embedded store open in a folder of its own, written by the administrator.
class LiveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store = OpenStore(folder(), &error);
    ASSERT_TRUE(store) << error;
    database = std::make_unique<TreeDatabase>(*store, [] { return int64_t{0}; });
  }
  std::filesystem::path folder() const { return dir.path() / "live"; }

  testing_support::TempDir dir;
  std::unique_ptr<TreeStore> store;
  std::unique_ptr<TreeDatabase> database;
  const Caller administrator{"", true};
};

// Commits only append to the store's log; its pages reach the file itself in the background, so
// that the log does not grow without end.
TEST_F(LiveStoreTest, CommittedWritesReachTheStoreFileItself) {
  ASSERT_EQ(database->Put("Test/a", "42", std::nullopt, administrator).status, 200);

  // The file alone, without its log, read in another folder while the store stays open.
  std::string copied;
  std::string error;
  for (int attempt = 0; attempt < 200 && copied != "42"; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto copy = dir.path() / ("copy" + std::to_string(attempt));
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(folder() / Service::kStoreFile, copy / Service::kStoreFile);
    auto alone = OpenStore(copy, &error);
    if (!alone) continue;  // copied in the middle of a checkpoint's writes
    copied = TreeDatabase(*alone, [] { return int64_t{0}; }).Get("Test/a", std::nullopt, administrator).body;
  }
  EXPECT_EQ(copied, "42");
}

// Commits that never pause still let the log start over from its beginning, so that it stays
// short however many come.
TEST_F(LiveStoreTest, TheLogStaysShortUnderCommitsThatNeverPause) {
  const auto log = folder() / (std::string(Service::kStoreFile) + "-wal");
  constexpr uintmax_t kPageAndHeader = 4096 + 24;
  uintmax_t longest = 0;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(database->Put("Test/n", std::to_string(i), std::nullopt, administrator).status, 200);
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(log, missing);
    if (!missing) longest = std::max(longest, size);
  }
  EXPECT_LT(longest, 2000 * kPageAndHeader) << "every commit writes a page or more to the log";
  EXPECT_EQ(database->Get("Test/n", std::nullopt, administrator).body, "2999");
}

}  // namespace
}  // namespace cloud
