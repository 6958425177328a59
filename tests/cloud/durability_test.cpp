#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "cloud/tree_store.h"
#include "support/temp_dir.h"

namespace cloud {
namespace {

// A service in a child process, killed with SIGKILL in the middle of a burst of writes: every
// write it acknowledged must be there when the store is opened again.
TEST(Durability, EveryAcknowledgedWriteSurvivesAKill) {
  testing_support::TempDir dir;
  const auto dataDir = dir.path() / "data";
  int portPipe[2];
  ASSERT_EQ(::pipe(portPipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(portPipe[0]);
    ServiceOptions options;
    options.dataDir = dataDir;
    options.threads = 16;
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
  std::string adminSecret;
  std::ifstream(dataDir / Service::kAdminSecretFile) >> adminSecret;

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
      const httplib::Headers auth = {{"Authorization", "Admin " + adminSecret}};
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

  std::string error;
  auto store = OpenStore(dataDir, &error);
  ASSERT_TRUE(store) << error;
  TreeDatabase database(*store, [] { return int64_t{0}; });
  const Caller administrator{"", true};
  for (const auto& [path, value] : acknowledged) {
    const Answer answer = database.Get(path, std::nullopt, administrator);
    ASSERT_EQ(answer.body, std::to_string(value)) << path << " was acknowledged and lost";
  }
}

// Commits only append to the store's log; its pages reach the file itself in the background, so
// that the log does not grow without end.
TEST(Durability, CommittedWritesReachTheStoreFileItself) {
  testing_support::TempDir dir;
  std::string error;
  auto store = OpenStore(dir.path() / "live", &error);
  ASSERT_TRUE(store) << error;
  TreeDatabase database(*store, [] { return int64_t{0}; });
  const Caller administrator{"", true};
  ASSERT_EQ(database.Put("Test/a", "42", std::nullopt, administrator).status, 200);

  // The file alone, without its log, read in another folder while the store stays open.
  std::string copied;
  for (int attempt = 0; attempt < 200 && copied != "42"; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto copy = dir.path() / ("copy" + std::to_string(attempt));
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(dir.path() / "live" / Service::kStoreFile, copy / Service::kStoreFile);
    auto alone = OpenStore(copy, &error);
    if (!alone) continue;  // copied in the middle of a checkpoint's writes
    copied = TreeDatabase(*alone, [] { return int64_t{0}; }).Get("Test/a", std::nullopt, administrator).body;
  }
  EXPECT_EQ(copied, "42");
}

}  // namespace
}  // namespace cloud
