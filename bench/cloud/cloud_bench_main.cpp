// The cloud service beside a private PostgreSQL server on the same machine, at the game's own
// work: reads of a full 25-entry leaderboard, and the leaderboard transaction on 25 boards, at
// several numbers of clients. The two sides take turns, every measure is repeated and the
// medians are printed with their ratios. Then one player's update of 1000 paths, and a check of
// every board. Last the cloud kept in one PostgreSQL database under 1, 2 and 4 services, beside
// the embedded store's figures. A short run (`make test`) leaves PostgreSQL out.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench/cloud/board_offers.h"
#include "bench/cloud/cloud_side.h"
#include "bench/cloud/postgres_side.h"
#include "bench/support/short_run.h"
#include "tests/support/private_postgres.h"
#include "cloud/tree_value.h"
#include "profile/leaderboard_board.h"

namespace {

using cloud::Value;
using namespace cloud_bench;

constexpr int kBoards = 25;

// Full boards, the same on both sides: 25 entries appended by the game's own update.
std::vector<std::string> FullBoards() {
  std::vector<std::string> boards;
  for (int b = 0; b < kBoards; ++b) {
    platform::CloudValue board = platform::CloudValue::array();
    for (int e = 0; e < static_cast<int>(lumevard::kLeaderboardSize); ++e) {
      const lumevard::BoardOffer offer{"t", "seed-" + std::to_string(e), "Player", 300000 + 1000 * e + b};
      board = *lumevard::UpdatedBoard(board, offer);
    }
    boards.push_back(board.dump());
  }
  return boards;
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

// The medians of one kind of work at one number of clients.
struct Figures {
  std::vector<double> ours, theirs, ratios, oursSlowestMs, theirsSlowestMs, oursRetries;
  long failures = 0;
  long givenUp = 0;
};

void Note(Figures& figures, const PhaseResult& ours, const PhaseResult* theirs) {
  figures.ours.push_back(ours.perSecond());
  figures.oursSlowestMs.push_back(ours.tally.slowestRequestMs);
  figures.oursRetries.push_back(ours.tally.done ? static_cast<double>(ours.tally.retries) / static_cast<double>(ours.tally.done) : 0);
  figures.failures += ours.tally.failures;
  figures.givenUp += ours.tally.givenUp;
  if (!theirs) return;
  figures.theirs.push_back(theirs->perSecond());
  figures.theirsSlowestMs.push_back(theirs->tally.slowestRequestMs);
  figures.ratios.push_back(theirs->perSecond() > 0 ? ours.perSecond() / theirs->perSecond() : 0);
  figures.failures += theirs->tally.failures;
}

// Reads and commits of the cloud over one PostgreSQL database with 1, 2 and 4 services, the
// clients dealt out among them, at each number of clients; printed under the embedded store's
// figures of the same work. false when a phase failed.
bool SharedDatabaseFigures(const std::vector<std::string>& boards, const std::vector<int>& clientCounts,
                           int repeats, std::chrono::milliseconds phase,
                           const std::vector<std::pair<double, double>>& embedded) {
  const std::vector<int> serviceCounts = {1, 2, 4};
  const int maxClients = *std::max_element(clientCounts.begin(), clientCounts.end());
  std::string why;
  // Each service holds a writer and up to one reader per HTTP worker.
  auto cluster = testing_support::PrivatePostgres::Start(serviceCounts.back() * 80 + 32, &why);
  if (!cluster) {
    std::printf("the cloud over PostgreSQL skipped: %s\n", why.c_str());
    return true;
  }
  std::vector<std::vector<Figures>> reads(serviceCounts.size(), std::vector<Figures>(clientCounts.size()));
  std::vector<std::vector<Figures>> commits = reads;
  for (size_t s = 0; s < serviceCounts.size(); ++s) {
    const std::string database = cluster->NewDatabase(&why);
    auto side = database.empty() ? nullptr : CloudSide::Start(maxClients, boards, &why, database, serviceCounts[s]);
    if (!side) {
      std::printf("the cloud over PostgreSQL with %d services failed to start: %s\n", serviceCounts[s], why.c_str());
      return false;
    }
    for (int round = 0; round < repeats; ++round) {
      for (size_t i = 0; i < clientCounts.size(); ++i) {
        Note(reads[s][i], RunPhase(clientCounts[i], phase, side->Reader(kBoards)), nullptr);
        Note(commits[s][i], RunPhase(clientCounts[i], phase, side->Transactor(kBoards)), nullptr);
      }
    }
  }
  std::printf("the cloud kept in one PostgreSQL database, %d rounds of %.1f s, medians:\n", repeats,
              static_cast<double>(phase.count()) / 1000.0);
  std::printf("  %-24s %7s  %8s  %9s  %14s  %22s\n", "store", "clients", "reads/s", "commits/s", "retries/commit",
              "slowest transaction ms");
  long failures = 0;
  for (size_t i = 0; i < clientCounts.size(); ++i) {
    std::printf("  %-24s %7d  %8.0f  %9.0f\n", "embedded", clientCounts[i], embedded[i].first, embedded[i].second);
    for (size_t s = 0; s < serviceCounts.size(); ++s) {
      const Figures& r = reads[s][i];
      const Figures& c = commits[s][i];
      const std::string store =
          "PostgreSQL, " + std::to_string(serviceCounts[s]) + (serviceCounts[s] == 1 ? " service" : " services");
      std::printf("  %-24s %7d  %8.0f  %9.0f  %14.2f  %22.0f\n", store.c_str(), clientCounts[i], Median(r.ours),
                  Median(c.ours), Median(c.oursRetries), Median(c.oursSlowestMs));
      failures += r.failures + c.failures;
    }
  }
  std::printf("  failures %ld\n", failures);
  return failures == 0;
}

}  // namespace

int main() {
  const bool shortRun = bench_support::ShortRun();
  const std::vector<int> clientCounts = shortRun ? std::vector<int>{1, 64} : std::vector<int>{1, 8, 64, 256};
  const int repeats = bench_support::Repeats(3, 1);
  const auto phase = std::chrono::milliseconds(bench_support::Repeats(3000, 300));
  const int maxClients = *std::max_element(clientCounts.begin(), clientCounts.end());
  const std::vector<std::string> boards = FullBoards();

  std::string why;
  auto ours = CloudSide::Start(maxClients, boards, &why);
  if (!ours) {
    std::fprintf(stderr, "bench_cloud: %s\n", why.c_str());
    return 1;
  }
  std::unique_ptr<PostgresSide> theirs;
  if (shortRun) {
    std::printf("PostgreSQL side skipped: a short run measures the cloud alone\n");
  } else {
    theirs = PostgresSide::Start(maxClients, &why);
    if (theirs && !theirs->LoadBoards(boards, &why)) theirs.reset();
    if (!theirs) std::printf("PostgreSQL side skipped: %s\n", why.c_str());
  }

  // Rounds of every measure; in each round the two sides take turns, the first one changing
  // from round to round, so that the machine's other load falls on both alike.
  std::vector<Figures> reads(clientCounts.size()), commits(clientCounts.size());
  for (int round = 0; round < repeats; ++round) {
    for (size_t i = 0; i < clientCounts.size(); ++i) {
      const int clients = clientCounts[i];
      for (const bool transactions : {false, true}) {
        PhaseResult ourResult, theirResult;
        auto runOurs = [&] {
          ourResult = RunPhase(clients, phase, transactions ? ours->Transactor(kBoards) : ours->Reader(kBoards));
        };
        auto runTheirs = [&] {
          if (theirs) {
            theirResult = RunPhase(clients, phase, transactions ? theirs->Transactor(kBoards) : theirs->Reader(kBoards));
          }
        };
        if (round % 2 == 0) {
          runOurs();
          runTheirs();
        } else {
          runTheirs();
          runOurs();
        }
        Note(transactions ? commits[i] : reads[i], ourResult, theirs ? &theirResult : nullptr);
      }
    }
  }

  std::printf("cloud beside PostgreSQL, %d boards, %d rounds of %.1f s, medians:\n", kBoards, repeats,
              static_cast<double>(phase.count()) / 1000.0);
  std::printf("  clients   reads/s ours  PostgreSQL  ratio   commits/s ours  PostgreSQL  ratio   "
              "retries/commit  slowest answer ms: reads, transactions (PostgreSQL's)\n");
  long failures = 0, givenUp = 0;
  for (size_t i = 0; i < clientCounts.size(); ++i) {
    const Figures& r = reads[i];
    const Figures& c = commits[i];
    auto theirsText = [&](const Figures& f) {
      char text[64];
      if (f.theirs.empty()) {
        std::snprintf(text, sizeof text, "%10s  %5s", "-", "-");
      } else {
        std::snprintf(text, sizeof text, "%10.0f  %5.2f", Median(f.theirs), Median(f.ratios));
      }
      return std::string(text);
    };
    auto slowest = [](const Figures& f) {
      char text[48];
      if (f.theirsSlowestMs.empty()) {
        std::snprintf(text, sizeof text, "%.0f", Median(f.oursSlowestMs));
      } else {
        std::snprintf(text, sizeof text, "%.0f (%.0f)", Median(f.oursSlowestMs), Median(f.theirsSlowestMs));
      }
      return std::string(text);
    };
    std::printf("  %7d  %13.0f  %s  %14.0f  %s  %14.2f  %s, %s\n", clientCounts[i], Median(r.ours),
                theirsText(r).c_str(), Median(c.ours), theirsText(c).c_str(), Median(c.oursRetries),
                slowest(r).c_str(), slowest(c).c_str());
    failures += r.failures + c.failures;
    givenUp += c.givenUp;
  }
  std::printf("  failures %ld, transactions given up after %d attempts %ld\n", failures, kMaxAttempts, givenUp);

  // One player's update of many paths at once, which every other write waits behind.
  constexpr int kUpdatePaths = 1000;
  constexpr int kUpdates = 10;
  long updateFailures = 0;
  const std::vector<double> updateMs = ours->TimeUpdates(kUpdatePaths, kUpdates, &updateFailures);
  std::printf("cloud update of %d paths, %d times:\n", kUpdatePaths, kUpdates);
  std::printf("  latency p50      %.2f ms\n", Median(updateMs));
  std::printf("  failures         %ld\n", updateFailures);

  bool sharedOk = true;
  if (!shortRun) {
    std::vector<int> sharedCounts;
    std::vector<std::pair<double, double>> embedded;
    for (size_t i = 0; i < clientCounts.size(); ++i) {
      if (clientCounts[i] < 64) continue;
      sharedCounts.push_back(clientCounts[i]);
      embedded.emplace_back(Median(reads[i].ours), Median(commits[i].ours));
    }
    sharedOk = SharedDatabaseFigures(boards, sharedCounts, repeats, phase, embedded);
  }

  int validBoards = 0;
  size_t smallest = lumevard::kLeaderboardSize;
  const std::vector<std::string> answered = ours->Boards(kBoards);
  for (int b = 0; b < kBoards; ++b) {
    const Value board = Value::parse(answered[static_cast<size_t>(b)], nullptr, false);
    std::string problem;
    if (BoardValid(board, &problem)) {
      ++validBoards;
      smallest = std::min(smallest, board.size());
    } else {
      std::printf("board B%d is not valid: %s\n", b, problem.c_str());
    }
  }
  std::printf("boards valid       %d of %d (smallest holds %zu entries)\n", validBoards, kBoards, smallest);
  return validBoards == kBoards && failures == 0 && updateFailures == 0 && sharedOk ? 0 : 1;
}
