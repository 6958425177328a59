/*
 * Does the same board reads and transactions as the cloud side, but through libpq and prepared
 * statements, with one connection per client. Start brings up the cluster, and LoadBoards must
 * succeed before sessions are opened, because preparing their statements needs the boards table. A
 * transaction locks its row instead of retrying on conflict, so retries and givenUp stay 0 here.
 */
#include "bench/cloud/postgres_side.h"

#include <libpq-fe.h>

#include <random>

#include "bench/cloud/board_offers.h"

namespace cloud_bench {
namespace {

// Owns its PGconn and can't be copied, or PQfinish would run twice on it. A failed connection
// still leaves an object to ask for ok() and error().
class Connection {
 public:
  explicit Connection(const std::string& info) : db_(PQconnectdb(info.c_str())) {}
  ~Connection() { PQfinish(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return PQstatus(db_) == CONNECTION_OK; }
  std::string error() const { return PQerrorMessage(db_); }

  bool Prepare(const char* name, const char* sql, int parameters) {
    // No parameter types are given, so the server infers them from the statement.
    PGresult* result = PQprepare(db_, name, sql, parameters, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
  }
  // Runs a prepared statement; the first column of the first row goes to *first when asked.
  bool Exec(const char* name, std::initializer_list<const char*> parameters, std::string* first = nullptr) {
    // Parameters go as zero-terminated text, hence no lengths or formats below. The strings behind
    // them must live until the call returns.
    std::vector<const char*> values(parameters);
    PGresult* result = PQexecPrepared(db_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // BEGIN or UPDATE ends with PGRES_COMMAND_OK, SELECT with PGRES_TUPLES_OK, even when it finds
    // no row.
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (ok && first) {
      if (PQntuples(result) > 0) {
        // Copied before PQclear frees the result.
        first->assign(PQgetvalue(result, 0, 0), static_cast<size_t>(PQgetlength(result, 0, 0)));
      } else {
        first->clear();
      }
    }
    PQclear(result);
    return ok;
  }
  bool Simple(const char* sql) {
    PGresult* result = PQexec(db_, sql);
    // Statements that return rows count as failed here, so this suits commands only.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
  }

 private:
  PGconn* db_;
};

std::string ConnectionInfo(int port) {
  return "host=127.0.0.1 port=" + std::to_string(port) + " dbname=postgres user=lumevard";
}

class PgReader final : public Session {
 public:
  PgReader(int port, int boards, int seed) : db_(ConnectionInfo(port)), boards_(boards), random_(static_cast<unsigned>(seed)) {
    ready_ = db_.ok() && db_.Prepare("read", "SELECT board::text FROM boards WHERE id = $1", 1);
  }
  bool ready() const { return ready_; }
  void Step(Tally& tally) override {
    // Ids run from 0 to boards_ - 1, the numbering that LoadBoards inserts.
    const std::string id = std::to_string(random_() % static_cast<unsigned>(boards_));
    const auto started = Clock::now();
    std::string board;
    const bool read = db_.Exec("read", {id.c_str()}, &board);
    tally.Answered(started);
    // A missing row comes back as an empty text and counts as a failure.
    if (read && !board.empty()) {
      ++tally.done;
    } else {
      ++tally.failures;
    }
  }

 private:
  Connection db_;
  int boards_;
  std::mt19937 random_;
  bool ready_ = false;
};

class PgTransactor final : public Session {
 public:
  PgTransactor(int port, int boards, int client)
      : db_(ConnectionInfo(port)), offers_("pg-player-" + std::to_string(client), boards, client + 1) {
    // The chain stops at the first statement that can't be prepared and leaves ready_ false.
    ready_ = db_.ok() && db_.Prepare("begin", "BEGIN", 0) && db_.Prepare("commit", "COMMIT", 0) &&
             db_.Prepare("rollback", "ROLLBACK", 0) &&
             db_.Prepare("lock", "SELECT board::text FROM boards WHERE id = $1 FOR UPDATE", 1) &&
             db_.Prepare("write", "UPDATE boards SET board = $2::jsonb WHERE id = $1", 2);
  }
  bool ready() const { return ready_; }
  // FOR UPDATE holds the row from the lock to the commit or rollback, so rival clients queue in
  // "lock" and their waiting shows up in slowestRequestMs. Each statement is timed as a request of
  // its own.
  void Step(Tally& tally) override {
    const int board = offers_.NextBoard();
    const auto offer = offers_.OfferFor(board);
    const std::string id = std::to_string(board);
    const auto started = Clock::now();
    std::string text;
    if (!db_.Exec("begin", {})) return Failed(tally);
    // The end of one request is the start of the next, so BEGIN and the lock are timed back to
    // back.
    auto sent = tally.Answered(started);
    const bool locked = db_.Exec("lock", {id.c_str()}, &text);
    sent = tally.Answered(sent);
    if (!locked) return Failed(tally);
    const auto next = lumevard::UpdatedBoard(platform::CloudValue::parse(text, nullptr, false), offer);
    if (!next) {
      ++tally.aborts;
      // The rollback releases the row lock. If it fails, this Step counts as both an abort and a
      // failure.
      if (!db_.Exec("rollback", {})) ++tally.failures;
      return;
    }
    const std::string written = next->dump();
    // Restarted so that parsing, updating and serializing the board are left out of the timing.
    sent = Clock::now();
    const bool updated = db_.Exec("write", {id.c_str(), written.c_str()});
    sent = tally.Answered(sent);
    // A failed write never reaches the commit.
    if (!updated || !db_.Exec("commit", {})) return Failed(tally);
    tally.Answered(sent);
    ++tally.done;
  }

 private:
  void Failed(Tally& tally) {
    ++tally.failures;
    // Ends the broken transaction; until then the server would refuse the statements of later
    // Steps on this connection.
    db_.Simple("ROLLBACK");
  }
  Connection db_;
  BoardOffers offers_;
  bool ready_ = false;
};

}  // namespace

// cluster_ is declared before port_ and so is initialized first, which lets port_ be read from it
// after the move.
PostgresSide::PostgresSide(std::unique_ptr<testing_support::PrivatePostgres> cluster)
    : cluster_(std::move(cluster)), port_(cluster_->port()) {}

std::unique_ptr<PostgresSide> PostgresSide::Start(int maxClients, std::string* why) {
  auto cluster = testing_support::PrivatePostgres::Start(maxClients + 16, why);
  if (!cluster) return nullptr;
  return std::unique_ptr<PostgresSide>(new PostgresSide(std::move(cluster)));
}

PostgresSide::~PostgresSide() = default;

// Works once per cluster, since creating the table a second time fails.
bool PostgresSide::LoadBoards(const std::vector<std::string>& boards, std::string* why) {
  Connection db(ConnectionInfo(port_));
  if (!db.ok()) {
    *why = db.error();
    return false;
  }
  if (!db.Simple("CREATE TABLE boards (id integer PRIMARY KEY, board jsonb NOT NULL)") ||
      !db.Prepare("insert", "INSERT INTO boards VALUES ($1, $2::jsonb)", 2)) {
    *why = db.error();
    return false;
  }
  for (size_t i = 0; i < boards.size(); ++i) {
    const std::string id = std::to_string(i);
    // No transaction is open, so each row commits by itself and a failure leaves the earlier rows
    // in place.
    if (!db.Exec("insert", {id.c_str(), boards[i].c_str()})) {
      *why = db.error();
      return false;
    }
  }
  // VACUUM can't run inside a transaction block. On failure the comma expression sets *why and
  // then yields false.
  return db.Simple("VACUUM ANALYZE boards") || (*why = db.error(), false);
}

OpenSession PostgresSide::Reader(int boards) const {
  // The port is copied, so the factory doesn't refer to this object, though the cluster must still
  // be running when a session opens.
  const int port = port_;
  return [port, boards](int client) -> std::unique_ptr<Session> {
    auto session = std::make_unique<PgReader>(port, boards, 1000 + client);
    // RunPhase counts a null session as one failure and ends that client's thread.
    if (!session->ready()) return nullptr;
    return session;
  };
}

OpenSession PostgresSide::Transactor(int boards) const {
  const int port = port_;
  return [port, boards](int client) -> std::unique_ptr<Session> {
    auto session = std::make_unique<PgTransactor>(port, boards, client);
    if (!session->ready()) return nullptr;
    return session;
  };
}

}  // namespace cloud_bench
