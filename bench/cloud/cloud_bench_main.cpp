// The cloud service under the load of many players on loopback: 64 clients running the
// leaderboard transaction on 25 boards, then 64 clients reading a full board, then one player's
// update of 1000 paths. Prints commits per second, latency, retries per commit, reads per second
// and the update's time, and checks every board.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/short_run.h"
#include "cloud/service.h"
#include "cloud/tree_value.h"
#include "platform/cloud/cloud_value.h"
#include "profile/leaderboard_board.h"

namespace {

using cloud::Value;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr int kBoards = 25;
constexpr int kMaxAttempts = 25;
const auto kPhase = std::chrono::milliseconds(bench_support::Repeats(4000, 300));

struct Player {
  std::string uid;
  std::string idToken;
};

struct Tally {
  std::vector<double> latenciesMs;
  long commits = 0;
  long aborts = 0;
  long retries = 0;
  long givenUp = 0;   // still conflicting after 25 attempts, as the protocol lets a client fail
  long failures = 0;  // no answer, or an answer other than 200 or 412
};

std::unique_ptr<httplib::Client> Connect(int port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_read_timeout(10, 0);
  return client;
}

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

void RunTransactions(int port, const Player& player, int seed, Clock::time_point end, Tally& tally) {
  auto http = Connect(port);
  const httplib::Headers auth = {{"Authorization", "Bearer " + player.idToken}};
  std::mt19937 random(static_cast<unsigned>(seed));
  std::vector<int64_t> best(kBoards, 0);
  for (auto& b : best) b = 200000 + static_cast<int64_t>(random() % 100000);
  while (Clock::now() < end) {
    const int board = static_cast<int>(random() % kBoards);
    best[static_cast<size_t>(board)] -= 1 + static_cast<int64_t>(random() % 500);  // an improved result
    const int64_t value = best[static_cast<size_t>(board)];
    const std::string path = "/Leaderboards/B" + std::to_string(board) + "/t.json";
    const auto started = Clock::now();
    auto read = http->Get(path.c_str(), auth);
    if (!read || read->status != 200) {
      ++tally.failures;
      continue;
    }
    // The game's own board update, on the board as it arrives.
    platform::CloudValue current = platform::CloudValue::parse(read->body, nullptr, false);
    std::string etag = read->get_header_value("ETag");
    const lumevard::BoardOffer offer{"t", player.uid, "Player", value};
    bool settled = false;
    for (int attempt = 0; attempt < kMaxAttempts && !settled; ++attempt) {
      const auto next = lumevard::UpdatedBoard(current, offer);
      if (!next) {
        ++tally.aborts;
        settled = true;
        break;
      }
      httplib::Headers conditional = auth;
      conditional.emplace("If-Match", etag);
      auto written = http->Put(path.c_str(), conditional, next->dump(), "application/json");
      if (written && written->status == 200) {
        ++tally.commits;
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        settled = true;
      } else if (written && written->status == 412) {
        ++tally.retries;
        current = platform::CloudValue::parse(written->body, nullptr, false);
        etag = written->get_header_value("ETag");
      } else {
        ++tally.failures;
        settled = true;
      }
    }
    if (!settled) ++tally.givenUp;
  }
}

void RunReads(int port, int seed, Clock::time_point end, Tally& tally) {
  auto http = Connect(port);
  std::mt19937 random(static_cast<unsigned>(seed));
  while (Clock::now() < end) {
    const std::string path = "/Leaderboards/B" + std::to_string(random() % kBoards) + "/t.json";
    const auto started = Clock::now();
    auto read = http->Get(path.c_str());
    if (read && read->status == 200) {
      ++tally.commits;
      tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    } else {
      ++tally.failures;
    }
  }
}

Tally RunPhase(const std::function<void(int, Tally&)>& client) {
  std::vector<Tally> tallies(kClients);
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) threads.emplace_back([&, c] { client(c, tallies[static_cast<size_t>(c)]); });
  for (auto& thread : threads) thread.join();
  Tally total;
  for (Tally& t : tallies) {
    total.commits += t.commits;
    total.aborts += t.aborts;
    total.retries += t.retries;
    total.givenUp += t.givenUp;
    total.failures += t.failures;
    total.latenciesMs.insert(total.latenciesMs.end(), t.latenciesMs.begin(), t.latenciesMs.end());
  }
  return total;
}

// Every board a list of at most 25 well-formed entries, one per player.
bool BoardValid(const Value& board, std::string* problem) {
  if (!board.is_array()) {
    *problem = "not a list";
    return false;
  }
  if (board.size() > lumevard::kLeaderboardSize) {
    *problem = std::to_string(board.size()) + " entries";
    return false;
  }
  std::set<std::string> ids;
  for (const Value& entry : board) {
    if (!entry.is_object() || entry.size() != 3 || !entry.value("id", Value()).is_string() ||
        !entry.value("n", Value()).is_string() || !entry.value("t", Value()).is_number_integer()) {
      *problem = "a malformed entry " + entry.dump();
      return false;
    }
    if (!ids.insert(entry["id"].get<std::string>()).second) {
      *problem = "two entries of one player";
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  char folder[] = "/tmp/lumevard-cloud-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  cloud::ServiceOptions options;
  options.dataDir = std::filesystem::path(folder) / "data";
  options.threads = kClients + 32;
  options.passwordIterations = 1000;
  cloud::Service service;
  std::string error;
  const int port = service.Start(options, &error);
  if (port == 0) {
    std::fprintf(stderr, "bench_cloud: %s\n", error.c_str());
    return 1;
  }

  std::vector<Player> players;
  {
    auto http = Connect(port);
    for (int i = 0; i < kClients; ++i) {
      const Value signIn = {{"email", "player" + std::to_string(i) + "@example.com"}, {"password", "pw"}};
      auto credential = http->Post("/providers/google/signin", signIn.dump(), "application/json");
      const Value token = Value::parse(credential ? credential->body : "", nullptr, false);
      const Value request = {{"provider", "google"}, {"token", token.value("idToken", "")}};
      auto session = http->Post("/auth/credential", request.dump(), "application/json");
      const Value body = Value::parse(session ? session->body : "", nullptr, false);
      if (!body.is_object() || !body.contains("idToken")) {
        std::fprintf(stderr, "bench_cloud: sign-in failed\n");
        return 1;
      }
      players.push_back({body["uid"], body["idToken"]});
    }
  }

  const auto transactionsStart = Clock::now();
  const auto transactionsEnd = transactionsStart + kPhase;
  Tally transactions = RunPhase([&](int c, Tally& tally) {
    RunTransactions(port, players[static_cast<size_t>(c)], c + 1, transactionsEnd, tally);
  });
  const double transactionSeconds = std::chrono::duration<double>(Clock::now() - transactionsStart).count();

  const auto readsStart = Clock::now();
  const auto readsEnd = readsStart + kPhase;
  Tally reads = RunPhase([&](int c, Tally& tally) { RunReads(port, 1000 + c, readsEnd, tally); });
  const double readSeconds = std::chrono::duration<double>(Clock::now() - readsStart).count();

  // One player's update of many paths at once, which every other write waits behind.
  constexpr int kUpdatePaths = 1000;
  constexpr int kUpdates = 10;
  std::vector<double> updateMs;
  long updateFailures = 0;
  {
    auto http = Connect(port);
    const httplib::Headers auth = {{"Authorization", "Bearer " + players[0].idToken}};
    for (int u = 0; u < kUpdates; ++u) {
      Value update = Value::object();
      for (int p = 0; p < kUpdatePaths; ++p) update["Levels/L" + std::to_string(p) + "/m"] = u * kUpdatePaths + p;
      const auto started = Clock::now();
      auto written = http->Patch(("/Users/" + players[0].uid + ".json").c_str(), auth, update.dump(), "application/json");
      updateMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      if (!written || written->status != 200) ++updateFailures;
    }
  }

  int validBoards = 0;
  size_t smallest = lumevard::kLeaderboardSize;
  {
    auto http = Connect(port);
    for (int b = 0; b < kBoards; ++b) {
      auto read = http->Get(("/Leaderboards/B" + std::to_string(b) + "/t.json").c_str());
      const Value board = Value::parse(read ? read->body : "", nullptr, false);
      std::string problem;
      if (BoardValid(board, &problem)) {
        ++validBoards;
        smallest = std::min(smallest, board.size());
      } else {
        std::printf("board B%d is not valid: %s\n", b, problem.c_str());
      }
    }
  }
  service.Stop();
  std::filesystem::remove_all(folder);

  std::printf("cloud leaderboard transactions, %d clients on %d boards, %.1f s:\n", kClients, kBoards, transactionSeconds);
  std::printf("  commits/s        %.0f\n", static_cast<double>(transactions.commits) / transactionSeconds);
  std::printf("  aborted/s        %.0f (results that did not qualify)\n",
              static_cast<double>(transactions.aborts) / transactionSeconds);
  std::printf("  latency p50      %.2f ms\n", Percentile(transactions.latenciesMs, 0.50));
  std::printf("  latency p99      %.2f ms\n", Percentile(transactions.latenciesMs, 0.99));
  std::printf("  retries/commit   %.2f\n",
              transactions.commits ? static_cast<double>(transactions.retries) / static_cast<double>(transactions.commits) : 0.0);
  std::printf("  given up         %ld (25 attempts without a commit)\n", transactions.givenUp);
  std::printf("  failures         %ld\n", transactions.failures);
  std::printf("cloud reads of a 25-entry board, %d clients, %.1f s:\n", kClients, readSeconds);
  std::printf("  reads/s          %.0f\n", static_cast<double>(reads.commits) / readSeconds);
  std::printf("  latency p50      %.2f ms\n", Percentile(reads.latenciesMs, 0.50));
  std::printf("  latency p99      %.2f ms\n", Percentile(reads.latenciesMs, 0.99));
  std::printf("  failures         %ld\n", reads.failures);
  std::printf("cloud update of %d paths, %d times:\n", kUpdatePaths, kUpdates);
  std::printf("  latency p50      %.2f ms\n", Percentile(updateMs, 0.50));
  std::printf("  failures         %ld\n", updateFailures);
  std::printf("boards valid       %d of %d (smallest holds %zu entries)\n", validBoards, kBoards, smallest);
  return validBoards == kBoards && transactions.failures == 0 && reads.failures == 0 && updateFailures == 0 ? 0 : 1;
}
