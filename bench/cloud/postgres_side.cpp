#include "bench/cloud/postgres_side.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>

#include "bench/cloud/board_offers.h"

namespace cloud_bench {
namespace {

// A loopback port nobody listens on just now.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// What a command printed, with its exit status appended when it failed.
std::string Output(const std::string& command, bool* ok) {
  std::string text;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    *ok = false;
    return "cannot run " + command;
  }
  std::array<char, 4096> chunk{};
  size_t n = 0;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) text.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  *ok = status == 0;
  return text;
}

std::string BinDir() {
  bool ok = false;
  std::string dir = Output("pg_config --bindir", &ok);
  while (!dir.empty() && (dir.back() == '\n' || dir.back() == ' ')) dir.pop_back();
  if (ok && std::filesystem::exists(std::filesystem::path(dir) / "pg_ctl")) return dir;
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    if (std::filesystem::exists(version.path() / "bin" / "pg_ctl")) return (version.path() / "bin").string();
  }
  return "";
}

class Connection {
 public:
  explicit Connection(const std::string& info) : db_(PQconnectdb(info.c_str())) {}
  ~Connection() { PQfinish(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return PQstatus(db_) == CONNECTION_OK; }
  std::string error() const { return PQerrorMessage(db_); }

  bool Prepare(const char* name, const char* sql, int parameters) {
    PGresult* result = PQprepare(db_, name, sql, parameters, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
  }
  // Runs a prepared statement; the first column of the first row goes to *first when asked.
  bool Exec(const char* name, std::initializer_list<const char*> parameters, std::string* first = nullptr) {
    std::vector<const char*> values(parameters);
    PGresult* result = PQexecPrepared(db_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (ok && first) {
      if (PQntuples(result) > 0) {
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
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
  }

 private:
  PGconn* db_;
};

std::string ConnectionInfo(int port) {
  return "host=127.0.0.1 port=" + std::to_string(port) + " dbname=postgres user=bench";
}

class PgReader final : public Session {
 public:
  PgReader(int port, int boards, int seed) : db_(ConnectionInfo(port)), boards_(boards), random_(static_cast<unsigned>(seed)) {
    ready_ = db_.ok() && db_.Prepare("read", "SELECT board::text FROM boards WHERE id = $1", 1);
  }
  bool ready() const { return ready_; }
  void Step(Tally& tally) override {
    const std::string id = std::to_string(random_() % static_cast<unsigned>(boards_));
    const auto started = Clock::now();
    std::string board;
    const bool read = db_.Exec("read", {id.c_str()}, &board);
    tally.Answered(started);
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
    ready_ = db_.ok() && db_.Prepare("begin", "BEGIN", 0) && db_.Prepare("commit", "COMMIT", 0) &&
             db_.Prepare("rollback", "ROLLBACK", 0) &&
             db_.Prepare("lock", "SELECT board::text FROM boards WHERE id = $1 FOR UPDATE", 1) &&
             db_.Prepare("write", "UPDATE boards SET board = $2::jsonb WHERE id = $1", 2);
  }
  bool ready() const { return ready_; }
  void Step(Tally& tally) override {
    const int board = offers_.NextBoard();
    const auto offer = offers_.OfferFor(board);
    const std::string id = std::to_string(board);
    const auto started = Clock::now();
    std::string text;
    if (!db_.Exec("begin", {})) return Failed(tally);
    auto sent = tally.Answered(started);
    const bool locked = db_.Exec("lock", {id.c_str()}, &text);
    sent = tally.Answered(sent);
    if (!locked) return Failed(tally);
    const auto next = lumevard::UpdatedBoard(platform::CloudValue::parse(text, nullptr, false), offer);
    if (!next) {
      ++tally.aborts;
      if (!db_.Exec("rollback", {})) ++tally.failures;
      return;
    }
    const std::string written = next->dump();
    sent = Clock::now();
    const bool updated = db_.Exec("write", {id.c_str(), written.c_str()});
    sent = tally.Answered(sent);
    if (!updated || !db_.Exec("commit", {})) return Failed(tally);
    tally.Answered(sent);
    ++tally.done;
  }

 private:
  void Failed(Tally& tally) {
    ++tally.failures;
    db_.Simple("ROLLBACK");
  }
  Connection db_;
  BoardOffers offers_;
  bool ready_ = false;
};

}  // namespace

PostgresSide::PostgresSide(std::filesystem::path folder, std::string binDir, std::string asUser, int port)
    : folder_(std::move(folder)), binDir_(std::move(binDir)), asUser_(std::move(asUser)), port_(port) {}

std::string PostgresSide::Run(const std::string& tool, const std::string& arguments) const {
  bool ok = false;
  const std::string output =
      Output("cd '" + folder_.string() + "' && " + asUser_ + "'" + binDir_ + "/" + tool + "' " + arguments, &ok);
  return ok ? std::string() : tool + " failed: " + output;
}

std::unique_ptr<PostgresSide> PostgresSide::Start(int maxClients, std::string* why) {
  const std::string binDir = BinDir();
  if (binDir.empty()) {
    *why = "no PostgreSQL server is installed (scripts/install-deps installs it)";
    return nullptr;
  }
  char folder[] = "/tmp/lumevard-cloud-bench-pg-XXXXXX";
  if (!::mkdtemp(folder)) {
    *why = "cannot make a temporary folder";
    return nullptr;
  }
  std::string asUser;
  if (::geteuid() == 0) {
    // The server refuses to run as root: it runs as the unprivileged account nobody.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::chown(folder, nobody->pw_uid, nobody->pw_gid) != 0) {
      std::filesystem::remove_all(folder);
      *why = "running as root, and there is no unprivileged account nobody to run the server as";
      return nullptr;
    }
    asUser = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
             " --clear-groups ";
  }
  const int port = FreePort();
  std::unique_ptr<PostgresSide> side(new PostgresSide(folder, binDir, asUser, port));
  const std::string data = side->folder_.string() + "/data";
  std::string fault = side->Run("initdb", "-D '" + data + "' -U bench -A trust -E UTF8");
  if (fault.empty()) {
    const std::string settings = "-c port=" + std::to_string(port) + " -c listen_addresses=127.0.0.1" +
                                 " -c unix_socket_directories=" + side->folder_.string() +
                                 " -c max_connections=" + std::to_string(maxClients + 16) +
                                 " -c fsync=on -c synchronous_commit=on";
    fault = side->Run("pg_ctl", "-D '" + data + "' -l '" + side->folder_.string() + "/log' -w -t 60 -o '" +
                                    settings + "' start");
  }
  if (!fault.empty()) {
    *why = fault;
    return nullptr;  // the destructor removes the folder
  }
  side->started_ = true;
  return side;
}

PostgresSide::~PostgresSide() {
  if (started_) Run("pg_ctl", "-D '" + folder_.string() + "/data' -m fast -w stop");
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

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
    if (!db.Exec("insert", {id.c_str(), boards[i].c_str()})) {
      *why = db.error();
      return false;
    }
  }
  return db.Simple("VACUUM ANALYZE boards") || (*why = db.error(), false);
}

OpenSession PostgresSide::Reader(int boards) const {
  const int port = port_;
  return [port, boards](int client) -> std::unique_ptr<Session> {
    auto session = std::make_unique<PgReader>(port, boards, 1000 + client);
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
