/*
 * Runs the cloud service or a single command, as the parsed command line says. Serving starts the
 * service and parks the main thread until a stop signal comes; reading or writing a node and
 * migrating a data folder work without the service and print their result to stdout. Errors and
 * log lines go to stderr. The exit code is 0 for success, 1 for a failed command and 2 for a
 * command line that doesn't parse.
 */
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cloud/cloud_command_line.h"
#include "cloud/postgres_store.h"
#include "cloud/service.h"
#include "cloud/store_copy.h"
#include "cloud/tree_database.h"
#include "cloud/tree_store.h"

namespace {

// The view need not end in a null, so its length is passed with it. gmtime_r fills a local buffer,
// so threads that log at once don't share one.
void LogLine(std::string_view line) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(line.size()), line.data());
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The game's shipped data: LUMEVARD_ASSETS for an installed copy, else the source tree's.
std::string ShippedAssets() {
  // A variable that is set but empty counts as unset.
  const char* installed = std::getenv("LUMEVARD_ASSETS");
  return installed && *installed ? installed : LUMEVARD_SOURCE_ASSETS;
}

int Serve(const cloud::CloudCommand& command) {
  // SIGTERM and SIGINT are taken by this thread alone, so every other thread runs on undisturbed.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads inherit the mask they are created under, so this must come before Start; sigwait below
  // also needs the signals blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a connection the client has closed then fails with EPIPE instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  cloud::ServiceOptions options;
  options.dataDir = command.dataDir.empty() ? cloud::DefaultCloudDataDir() : command.dataDir;
  options.database = command.store;
  options.bind = command.bind;
  options.port = command.port;
  options.threads = command.threads;
  options.seedDir = command.seedDir.empty() ? ShippedAssets() + "/cloud" : command.seedDir;
  options.log = LogLine;
  cloud::Service service;
  std::string error;
  if (service.Start(options, &error) == 0) {
    LogLine("lumevard-cloud: " + error);
    return 1;
  }
  // From here on this name hides the signal() function. A stop signal that came during Start is
  // still pending and makes sigwait return at once.
  int signal = 0;
  sigwait(&stopSignals, &signal);
  LogLine(signal == SIGTERM ? "SIGTERM: stopping" : "SIGINT: stopping");
  service.Stop();
  return 0;
}

int GetOrPut(const cloud::CloudCommand& command) {
  std::string error;
  const std::string dataDir = command.dataDir.empty() ? cloud::DefaultCloudDataDir() : command.dataDir;
  auto store = command.store.empty() ? cloud::OpenStore(dataDir, &error) : cloud::OpenPostgresStore(command.store, {}, &error);
  if (!store) {
    std::fprintf(stderr, "lumevard-cloud: %s\n", error.c_str());
    return 1;
  }
  // The store's clock is used, with this machine's as the fallback. The lambda refers to store,
  // which is declared earlier and so outlives the database.
  cloud::TreeDatabase database(*store, [&store] { return store->NowMs().value_or(NowMs()); });
  const cloud::Caller administrator{"", true};
  cloud::Answer answer;
  if (command.kind == cloud::CloudCommand::Kind::GET) {
    answer = database.Get(command.path, std::nullopt, administrator);
  } else {
    std::string body;
    if (command.file == "-") {
      body.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream in(command.file, std::ios::binary);
      // Returning here leaves the node as it was, as Put has not run yet.
      if (!in) {
        std::fprintf(stderr, "lumevard-cloud: cannot read %s\n", command.file.c_str());
        return 1;
      }
      body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    answer = database.Put(command.path, body, std::nullopt, administrator);
  }
  if (answer.status != 200) {
    std::fprintf(stderr, "lumevard-cloud: %d %s\n", answer.status, answer.body.c_str());
    return 1;
  }
  std::printf("%s\n", answer.body.c_str());
  return 0;
}

int Migrate(const cloud::CloudCommand& command) {
  std::string error;
  const auto copied = cloud::MigrateDataFolder(command.from, command.to, LogLine, &error);
  if (!copied) {
    std::fprintf(stderr, "lumevard-cloud: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", copied->c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const cloud::ParsedCloudCommand parsed =
      cloud::ParseCloudCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.error) {
    std::fprintf(stderr, "lumevard-cloud: %s\n", parsed.error->c_str());
    return 2;
  }
  switch (parsed.command.kind) {
    case cloud::CloudCommand::Kind::HELP:
      std::fputs(cloud::CloudHelpText().c_str(), stdout);
      return 0;
    case cloud::CloudCommand::Kind::SERVE:
      return Serve(parsed.command);
    case cloud::CloudCommand::Kind::MIGRATE:
      return Migrate(parsed.command);
    // GetOrPut writes for any kind other than GET, so a new kind needs its own case above.
    default:
      return GetOrPut(parsed.command);
  }
}
