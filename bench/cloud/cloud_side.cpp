/*
 * Runs cloud services in forked child processes and puts load on them from the benchmark's own
 * process over loopback HTTP. Start forks each service, waits on a pipe for its port, then signs
 * the players in; Reader and Transactor afterwards make sessions that use those ports and tokens.
 * One shared pipe keeps the services alive: they block reading it until the destructor closes the
 * write end. The session factories point back to the CloudSide, so it has to outlive them.
 */
#include "bench/cloud/cloud_side.h"

#include <httplib.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "bench/cloud/board_offers.h"
#include "bench/cloud/http_connection.h"
#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "cloud/tree_value.h"

namespace cloud_bench {
namespace {

using cloud::Value;

std::unique_ptr<httplib::Client> Connect(int port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_read_timeout(10, 0);
  return client;
}

// Board 3 gives "/Leaderboards/B3/t.json", which addresses the value that ServeUntilClosed stored
// at "Leaderboards/B3/t".
std::string BoardPath(int board) { return "/Leaderboards/B" + std::to_string(board) + "/t.json"; }

class CloudReader final : public Session {
 public:
  CloudReader(int port, int boards, int seed) : http_(port), boards_(boards), random_(static_cast<unsigned>(seed)) {}
  void Step(Tally& tally) override {
    // The path is made before the clock starts, so only the exchange is timed. boards_ must be
    // above 0, as it is the divisor of the remainder.
    const std::string path = BoardPath(static_cast<int>(random_() % static_cast<unsigned>(boards_)));
    const auto started = Clock::now();
    const auto read = http_.Exchange("GET", path);
    tally.Answered(started);
    if (read.status == 200) {
      ++tally.done;
    } else {
      ++tally.failures;
    }
  }

 private:
  HttpConnection http_;
  int boards_;
  std::mt19937 random_;
};

class CloudTransactor final : public Session {
 public:
  // The header line is built once, with its own line end, because Exchange copies headers into the
  // request unchanged.
  CloudTransactor(int port, int boards, int client, const std::string& uid, const std::string& idToken)
      : http_(port), auth_("Authorization: Bearer " + idToken + "\r\n"), offers_(uid, boards, client + 1) {}
  // Optimistic transaction: each Step adds to exactly one of done, aborts, failures or givenUp,
  // while retries may rise several times on the way.
  void Step(Tally& tally) override {
    const int board = offers_.NextBoard();
    const auto offer = offers_.OfferFor(board);
    const std::string path = BoardPath(board);
    const auto started = Clock::now();
    const auto read = http_.Exchange("GET", path, auth_);
    auto sent = tally.Answered(started);
    if (read.status != 200) {
      ++tally.failures;
      return;
    }
    // With exceptions turned off, text that isn't JSON gives a discarded value instead of throwing
    // on the client's thread.
    platform::CloudValue current = platform::CloudValue::parse(read.body, nullptr, false);
    std::string etag = read.etag;
    // There is no second GET: a 412 answer supplies the board and ETag for the next attempt. If
    // three attempts were allowed and all were refused, retries would rise by 3 and givenUp by 1.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
      const auto next = lumevard::UpdatedBoard(current, offer);
      if (!next) {
        ++tally.aborts;
        return;
      }
      const std::string conditional = auth_ + "If-Match: " + etag + "\r\n";
      const std::string body = next->dump();
      // The clock is restarted here so that computing and serializing the update doesn't count
      // towards slowestRequestMs.
      sent = Clock::now();
      const auto written = http_.Exchange("PUT", path, conditional, body);
      tally.Answered(sent);
      if (written.status == 200) {
        ++tally.done;
        return;
      }
      // Only a conflict is worth another attempt; any other status, including 0 for no answer,
      // ends the transaction.
      if (written.status != 412) {
        ++tally.failures;
        return;
      }
      ++tally.retries;
      current = platform::CloudValue::parse(written.body, nullptr, false);
      etag = written.etag;
    }
    ++tally.givenUp;
  }

 private:
  HttpConnection http_;
  std::string auth_;  // the header line
  BoardOffers offers_;
};

// The service's own process: starts it, sets the boards, tells the port (0: it failed, and why)
// and serves until the pipe from the benchmark closes.
[[noreturn]] void ServeUntilClosed(const std::string& folder, int players, const std::vector<std::string>& boards,
                                   const std::string& database, int tell, int keepRunning) {
  ::setsid();
  cloud::ServiceOptions options;
  options.dataDir = std::filesystem::path(folder) / "data";
  options.database = database;
  options.passwordIterations = 1000;
  options.connectionLimits.connectionsPerAddress = players + 16;  // every client comes from loopback
  cloud::Service service;
  std::string why;
  int port = service.Start(options, &why);
  const cloud::Caller admin{"", true};
  // port doubles as the success flag: a failed Start skips the loop and a failed Put sets port to
  // 0, which ends it.
  for (size_t i = 0; port != 0 && i < boards.size(); ++i) {
    const std::string path = "Leaderboards/B" + std::to_string(i) + "/t";
    const cloud::Answer answer = service.database()->Put(path, boards[i], std::nullopt, admin);
    if (answer.status != 200) {
      why = path + ": " + answer.body;
      port = 0;
    }
  }
  // Start reads the number up to the space and takes the rest as the reason, as in "0
  // Leaderboards/B3/t: ...".
  const std::string told = std::to_string(port) + " " + why;
  // Sent only after the boards are stored. Start waits for it, so no client can ask for a board
  // too early.
  [[maybe_unused]] const ssize_t written = ::write(tell, told.data(), told.size());
  ::close(tell);
  char ignored = 0;
  // Nothing is ever written to this pipe, so read blocks until the last write end closes and then
  // returns 0. That also happens if the benchmark's process dies.
  while (port != 0 && ::read(keepRunning, &ignored, 1) > 0) {
  }
  // Stopped explicitly, because _exit runs no destructors.
  service.Stop();
  ::_exit(0);
}

}  // namespace

// fork copies only the calling thread, so a lock held by another thread would stay locked in the
// child. services must be at least 1, since ports_[0] is used below.
std::unique_ptr<CloudSide> CloudSide::Start(int players, const std::vector<std::string>& boards, std::string* why,
                                            const std::string& database, int services) {
  // Owned from here on, so an early return runs the destructor, which ends the services already
  // started and removes the folder.
  std::unique_ptr<CloudSide> side(new CloudSide());
  // A writable array, because mkdtemp replaces the X's in place.
  char folder[] = "/tmp/lumevard-cloud-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    *why = "cannot make a temporary folder";
    return nullptr;
  }
  side->folder_ = folder;
  int keepRunning[2];
  if (::pipe(keepRunning) != 0) {
    *why = "cannot make a pipe";
    return nullptr;
  }
  side->keepRunning_ = keepRunning[1];
  for (int s = 0; s < services; ++s) {
    int tell[2];
    if (::pipe(tell) != 0) {
      *why = "cannot make a pipe";
      return nullptr;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      *why = "cannot start the service's process";
      return nullptr;
    }
    // The child must close its copy of keepRunning[1]; while it held one, its own read would never
    // reach the end of the pipe.
    if (child == 0) {
      ::close(tell[0]);
      ::close(keepRunning[1]);
      // The first service sets the boards; the others find them in the database.
      ServeUntilClosed(folder, players, s == 0 ? boards : std::vector<std::string>{}, database, tell[1],
                       keepRunning[0]);
    }
    ::close(tell[1]);
    // Recorded before the port is known, so that a service that fails to start is waited for too.
    side->serviceProcesses_.push_back(child);
    std::string told;
    char chunk[512];
    // Reads to the end of the pipe, which comes only because the parent's write end is already
    // closed. A child that dies silently leaves told empty.
    for (ssize_t n = 0; (n = ::read(tell[0], chunk, sizeof chunk)) > 0;) told.append(chunk, static_cast<size_t>(n));
    ::close(tell[0]);
    const int port = std::atoi(told.c_str());
    if (port == 0) {
      *why = told.empty() ? "the service's process ended" : told.substr(told.find(' ') + 1);
      return nullptr;
    }
    side->ports_.push_back(port);
  }
  ::close(keepRunning[0]);

  auto http = Connect(side->ports_[0]);
  for (int i = 0; i < players; ++i) {
    // Signing in takes two steps: the provider's idToken is exchanged at /auth/credential for the
    // uid and idToken that later requests use. All players sign in through the first service, so
    // the others have to accept these tokens as well.
    const Value signIn = {{"email", "player" + std::to_string(i) + "@example.com"}, {"password", "pw"}};
    auto credential = http->Post("/providers/google/signin", signIn.dump(), "application/json");
    const Value token = Value::parse(credential ? credential->body : "", nullptr, false);
    const Value request = {{"provider", "google"}, {"token", token.value("idToken", "")}};
    auto session = http->Post("/auth/credential", request.dump(), "application/json");
    const Value body = Value::parse(session ? session->body : "", nullptr, false);
    if (!body.is_object() || !body.contains("idToken")) {
      *why = "sign-in failed";
      return nullptr;
    }
    side->players_.push_back({body["uid"], body["idToken"]});
  }
  return side;
}

// The order matters: closing the pipe releases the services, waitpid would block forever without
// that, and the folder goes last because the services may use it until they exit.
CloudSide::~CloudSide() {
  if (keepRunning_ >= 0) ::close(keepRunning_);
  for (const int process : serviceProcesses_) ::waitpid(process, nullptr, 0);
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

OpenSession CloudSide::Reader(int boards) const {
  return [this, boards](int client) { return std::make_unique<CloudReader>(PortOf(client), boards, 1000 + client); };
}

OpenSession CloudSide::Transactor(int boards) const {
  return [this, boards](int client) {
    // client indexes the players made by Start, so a phase must not run more clients than there
    // are players.
    const Player& player = players_[static_cast<size_t>(client)];
    return std::make_unique<CloudTransactor>(PortOf(client), boards, client, player.uid, player.idToken);
  };
}

// Failed updates keep their latency, so the result has `times` entries. *failures is only added
// to; the caller sets its starting value.
std::vector<double> CloudSide::TimeUpdates(int paths, int times, long* failures) const {
  std::vector<double> latencies;
  auto http = Connect(ports_[0]);
  const httplib::Headers auth = {{"Authorization", "Bearer " + players_[0].idToken}};
  for (int u = 0; u < times; ++u) {
    Value update = Value::object();
    // Values never repeat between updates: with 3 paths, update 2 writes 6, 7 and 8, so every path
    // really changes.
    for (int p = 0; p < paths; ++p) update["Levels/L" + std::to_string(p) + "/m"] = u * paths + p;
    const auto started = Clock::now();
    auto written = http->Patch("/Users/" + players_[0].uid + ".json", auth, update.dump(), "application/json");
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!written || written->status != 200) ++*failures;
  }
  return latencies;
}

std::vector<std::string> CloudSide::Boards(int boards) const {
  std::vector<std::string> texts;
  auto http = Connect(ports_[0]);
  for (int b = 0; b < boards; ++b) {
    auto read = http->Get(BoardPath(b));
    // A failed read gives an empty text, which keeps texts[b] matched to board b.
    texts.push_back(read && read->status == 200 ? read->body : "");
  }
  return texts;
}

}  // namespace cloud_bench
