/*
 * Keeps the tree, accounts, refresh tokens and secrets in PostgreSQL tables over a single libpq
 * connection. Most methods hand a fixed statement and its parameters to Run, which prepares it at
 * first use and gives back Rows in binary form; transaction control and table making go through
 * Simple, which sends plain SQL. BeginWrite opens a transaction and moves the commit counter on,
 * and Commit or Rollback must end it. The flag inTransaction_ decides whether a statement that met
 * a lost connection may be sent again. Leaves are stored as a path, a kind and bytes, so writing
 * and reading them must agree on the kinds.
 */
#include "cloud/postgres_connection.h"

#include <arpa/inet.h>
#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace cloud {
namespace {

// Kinds of leaf rows, as the embedded store has them.
enum : int { KIND_BOOL = 1, KIND_INTEGER = 2, KIND_DOUBLE = 3, KIND_STRING = 4, KIND_WHOLE_NODE = 5 };

// Element types of the arrays sent in binary form.
constexpr uint32_t kTextType = 25;
constexpr uint32_t kSmallintType = 21;
constexpr uint32_t kByteaType = 17;

// Keeps services that start at once from making the tables together.
constexpr const char* kTablesLock = "SELECT pg_advisory_xact_lock(7346102518)";

// PostgreSQL's binary formats hold integers with the high byte first, so each word is turned to
// network order before its four bytes are appended.
void AppendWord(std::string& out, uint32_t word) {
  const uint32_t network = htonl(word);
  out.append(reinterpret_cast<const char*>(&network), 4);
}

// A one-dimensional array in PostgreSQL's binary form.
template <typename Elements, typename BytesOf>
std::string BinaryArray(uint32_t elementType, const Elements& elements, BytesOf bytesOf) {
  // One text "ab" becomes the words 1, 0, 25, 1, 1 and 2, then the two bytes: 26 bytes in all. An
  // empty array has no dimensions, so it ends after the element type, with neither a size nor a
  // lower bound.
  std::string out;
  AppendWord(out, elements.empty() ? 0 : 1);  // dimensions
  AppendWord(out, 0);                        // no nulls
  AppendWord(out, elementType);
  if (elements.empty()) return out;
  AppendWord(out, static_cast<uint32_t>(elements.size()));
  AppendWord(out, 1);  // lower bound
  for (const auto& element : elements) {
    const std::string_view bytes = bytesOf(element);
    AppendWord(out, static_cast<uint32_t>(bytes.size()));
    out.append(bytes);
  }
  return out;
}

// The result owns the bytes while a Param only views them. A temporary made inside the call to Run
// lives until that call returns, which is long enough.
std::string TextArray(const std::vector<std::string>& texts) {
  return BinaryArray(kTextType, texts, [](const std::string& text) { return std::string_view(text); });
}

// A leaf's kind and its bytes.
std::string LeafBytes(const Value& value) {
  // The tests run in the same order as in KindOf, so that the bytes fit the kind stored beside
  // them; LeafOf turns both back into a value.
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number_float()) {
    char text[32];
    // Seventeen significant digits bring a double back exactly: 0.1 is kept as
    // 0.10000000000000001. The longest such text has 24 characters, so 32 bytes hold it with its
    // NUL.
    std::snprintf(text, sizeof text, "%.17g", value.get<double>());
    return text;
  }
  return value.get<std::string>();
}

int KindOf(const Value& value) {
  if (value.is_boolean()) return KIND_BOOL;
  if (value.is_number_integer()) return KIND_INTEGER;
  if (value.is_number_float()) return KIND_DOUBLE;
  return KIND_STRING;
}

// The inverse of KindOf and LeafBytes. A kind not listed here is read as a string, just as
// KIND_STRING is.
Value LeafOf(int64_t kind, std::string_view bytes) {
  switch (kind) {
    case KIND_BOOL: return bytes == "1";
    case KIND_INTEGER: {
      int64_t number = 0;
      // The number stays 0 when the bytes do not begin with one.
      std::from_chars(bytes.data(), bytes.data() + bytes.size(), number);
      return number;
    }
    // strtod needs a NUL at the end, which a view into a row does not promise, hence the copy.
    case KIND_DOUBLE: return std::strtod(std::string(bytes).c_str(), nullptr);
    case KIND_WHOLE_NODE: return WholeNodeOf(bytes);
    default: return std::string(bytes);
  }
}

// Copies libpq's text, which belongs to the connection, and cuts the line end so that it can close
// a longer message. Call it before the connection is reset or finished.
std::string Message(pg_conn* db) {
  std::string text = PQerrorMessage(db);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Reads columns by position: a SELECT that feeds it must list uid, provider, email, display_name,
// salt, hash and iterations in this order. The strings are copies, so the account outlives the
// rows.
AccountRow AccountOf(const PostgresConnection::Rows& rows, int row) {
  return {std::string(rows.Bytes(row, 0)), std::string(rows.Bytes(row, 1)), std::string(rows.Bytes(row, 2)),
          std::string(rows.Bytes(row, 3)), std::string(rows.Bytes(row, 4)), std::string(rows.Bytes(row, 5)),
          static_cast<int>(rows.Int(row, 6))};
}

}  // namespace

bool IsPostgresAddress(std::string_view address) {
  return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

namespace {

// The address's parts, or nullptr when it does not parse. libpq's own message is not kept: it
// may quote the password.
PQconninfoOption* PartsOf(const std::string& address) {
  char* fault = nullptr;
  // The caller frees the options with PQconninfoFree.
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &fault);
  PQfreemem(fault);
  return options;
}

}  // namespace

std::string PrintableAddress(const std::string& address) {
  PQconninfoOption* options = PartsOf(address);
  if (!options) return "postgresql://(an address that does not parse)";
  std::string user, host, port, name;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    // A part the address does not give has no value here, and is left out of the text.
    if (!option->val) continue;
    const std::string_view keyword = option->keyword;
    if (keyword == "user") user = option->val;
    if (keyword == "host" || keyword == "hostaddr") host = option->val;
    if (keyword == "port") port = option->val;
    if (keyword == "dbname") name = option->val;
  }
  PQconninfoFree(options);
  return "postgresql://" + (user.empty() ? "" : user + "@") + host + (port.empty() ? "" : ":" + port) + "/" + name;
}

// A moved-from Rows holds nullptr, which PQclear accepts, so each result is freed once.
PostgresConnection::Rows::~Rows() { PQclear(result_); }
int PostgresConnection::Rows::count() const { return PQntuples(result_); }

// The view points into the result and is good only while this Rows lives. The length comes from
// libpq, so bytes with a NUL among them are read whole.
std::string_view PostgresConnection::Rows::Bytes(int row, int column) const {
  return {PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column))};
}

int64_t PostgresConnection::Rows::Int(int row, int column) const {
  const std::string_view bytes = Bytes(row, column);
  uint64_t number = 0;
  // The column's bytes come high byte first: 01 02 gives 1 * 256 + 2 = 258.
  for (const char byte : bytes) number = (number << 8) | static_cast<unsigned char>(byte);
  // Sign-extend a smallint or an integer.
  if (bytes.size() < 8 && !bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 0x80) != 0) {
    // Fills the bytes above the column's own with ones: the smallint FF FE is 65534 before this
    // and -2 after. Eight bytes need no filling, and a shift by 64 would be undefined.
    number |= ~uint64_t{0} << (8 * bytes.size());
  }
  return static_cast<int64_t>(number);
}

std::unique_ptr<PostgresConnection> PostgresConnection::Open(const std::string& address, std::string* error) {
  // Parsed once up front so that a malformed address gets a fixed message, not one from libpq that
  // may quote it.
  PQconninfoOption* parts = PartsOf(address);
  if (!parts) {
    *error = "the store's address does not parse as postgresql://USER@HOST:PORT/NAME?OPTIONS";
    return nullptr;
  }
  PQconninfoFree(parts);
  pg_conn* db = PQconnectdb(address.c_str());
  if (!db || PQstatus(db) != CONNECTION_OK) {
    *error = "cannot reach the store at " + PrintableAddress(address) + ": " + (db ? Message(db) : "out of memory");
    // A failed connection still has to be freed, and only after Message has read its error.
    // PQfinish accepts nullptr.
    PQfinish(db);
    return nullptr;
  }
  // The server's notices ("already exists, skipping") are no faults: nobody needs to hear them.
  PQsetNoticeProcessor(db, [](void*, const char*) {}, nullptr);
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<PostgresConnection>(new PostgresConnection(db));
}

// The server rolls back a transaction that is still open when its connection ends.
PostgresConnection::~PostgresConnection() { PQfinish(db_); }

// Trusts the status libpq last saw: a connection that broke while idle still counts as good until
// a statement fails on it.
void PostgresConnection::Reconnect() {
  if (PQstatus(db_) == CONNECTION_OK) return;
  PQreset(db_);
  // Prepared statements live in the server's session. The new session knows none of them, so a
  // name kept from the old one would fail in Run.
  prepared_.clear();
  if (PQstatus(db_) != CONNECTION_OK) throw StoreError("the store's connection is lost: " + Message(db_));
}

// Inside a transaction a lost connection has taken the earlier statements with it, so repeating
// only the last one would apply part of a group. Such a loss must reach the caller as an error.
bool PostgresConnection::LostBetweenTransactions() const {
  return !inTransaction_ && PQstatus(db_) == CONNECTION_BAD;
}

void PostgresConnection::Simple(const char* sql) {
  for (int attempt = 0;; ++attempt) {
    PGresult* result = PQexec(db_, sql);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    // A SELECT sent this way, such as the one that takes the tables' lock, answers with rows,
    // which count as success and are thrown away.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    // The statement gets at most two attempts, the second only after a connection lost outside a
    // transaction. BEGIN can be repeated so, because BeginWrite sets inTransaction_ after it.
    if (attempt > 0 || !LostBetweenTransactions()) throw StoreError(std::string(sql) + ": " + Message(db_));
    Reconnect();
  }
}

PostgresConnection::Rows PostgresConnection::Run(const char* sql, std::initializer_list<Param> params) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const Param& param : params) {
    // Only pointers are gathered here: the parameters' bytes must stay alive until Run returns.
    values.push_back(param.bytes.data());
    lengths.push_back(static_cast<int>(param.bytes.size()));
    formats.push_back(param.text ? 0 : 1);
  }
  std::vector<std::string> texts;  // text parameters end in a NUL
  // The space is reserved because values keeps pointers into these strings. Growing the vector
  // would move them and leave the pointers of short strings dangling.
  texts.reserve(params.size());
  size_t i = 0;
  for (const Param& param : params) {
    if (param.text) values[i] = texts.emplace_back(param.bytes).c_str();
    ++i;
  }
  // Outside a transaction only reads run, one statement each: one that found the connection
  // lost (the server restarted, or another took its place) is asked again on a new one.
  for (int attempt = 0;; ++attempt) {
    // The map compares the pointer, not the text, so sql must be a literal or another string whose
    // address keeps the same text for the connection's life.
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
      // Names run s0, s1, s2 and so on. They stay unique because an entry is added only when
      // preparing succeeded, and entries are removed only all together, in Reconnect.
      const std::string name = "s" + std::to_string(prepared_.size());
      Rows made(PQprepare(db_, name.c_str(), sql, static_cast<int>(params.size()), nullptr));
      if (PQresultStatus(made.result_) == PGRES_COMMAND_OK) found = prepared_.emplace(sql, name).first;
    }
    if (found != prepared_.end()) {
      // The last argument asks for binary columns, on which Rows::Int and LeafOf rely.
      Rows rows(PQexecPrepared(db_, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                               lengths.data(), formats.data(), 1));
      const ExecStatusType status = PQresultStatus(rows.result_);
      if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return rows;
    }
    if (attempt > 0 || !LostBetweenTransactions()) throw StoreError(std::string(sql) + ": " + Message(db_));
    Reconnect();
  }
}

void PostgresConnection::CreateTables() {
  Simple("BEGIN");
  try {
    // The lock lasts until the transaction ends. A second service waits here, then finds the
    // tables made and changes nothing.
    Simple(kTablesLock);
    // The "C" collation compares paths byte by byte. The ranges in ScanLeaves and ChangeLeaves
    // need that; a language's collation could sort "/" elsewhere.
    Simple("CREATE TABLE IF NOT EXISTS tree(path text COLLATE \"C\" PRIMARY KEY, k smallint NOT NULL, v bytea NOT NULL)");
    Simple(
        "CREATE TABLE IF NOT EXISTS accounts(uid text PRIMARY KEY, provider text NOT NULL, "
        "email text NOT NULL, display_name text NOT NULL, salt text NOT NULL, hash text NOT NULL, "
        "iterations integer NOT NULL, UNIQUE(provider, email))");
    Simple("CREATE TABLE IF NOT EXISTS refresh_tokens(hash text PRIMARY KEY, uid text NOT NULL)");
    Simple("CREATE TABLE IF NOT EXISTS secrets(name text PRIMARY KEY, value text NOT NULL)");
    // One row counting the groups committed: every writer moves it on, readers compare it.
    Simple("CREATE TABLE IF NOT EXISTS commits(one boolean PRIMARY KEY DEFAULT true CHECK (one), n bigint NOT NULL)");
    // The counter starts at 0 once, and a later start leaves its number alone. BeginWrite fails
    // without this row.
    Simple("INSERT INTO commits(one, n) VALUES(true, 0) ON CONFLICT DO NOTHING");
    Simple("COMMIT");
  } catch (const StoreError&) {
    // Sent directly, because inTransaction_ is not set here and Rollback would return without
    // doing anything. Its result is ignored, so the first error is the one thrown.
    PQclear(PQexec(db_, "ROLLBACK"));
    throw;
  }
}

void PostgresConnection::ScanLeaves(const std::string& path,
                                    const std::function<void(std::string_view path, Value leaf)>& each) {
  auto take = [&](const Rows& rows) {
    // The path is a view into the rows, good only during the call to each; one that keeps it must
    // copy it. The rows come in no set order.
    for (int row = 0; row < rows.count(); ++row) each(rows.Bytes(row, 0), LeafOf(rows.Int(row, 1), rows.Bytes(row, 2)));
  };
  // The empty path is the root, so every row is wanted.
  if (path.empty()) {
    take(Run("SELECT path, k, v FROM tree"));
    return;
  }
  // Rows of a node lie in [path, path + "0"): "0" follows "/" in byte order.
  const std::string end = path + "0";
  take(Run("SELECT path, k, v FROM tree WHERE path >= $1 AND path < $2", {{path}, {end}}));
}

void PostgresConnection::ChangeLeaves(const LeafChanges& changes) {
  // Removals go before the insert, for a new row may lie under a removed node. Up to three
  // statements run, so the caller's transaction is what makes them one change.
  if (!changes.removedRows.empty()) {
    Run("DELETE FROM tree WHERE path = ANY($1::text[])", {{TextArray(changes.removedRows)}});
  }
  // A node kept whole goes with the rows under it and comes back as one row.
  std::vector<std::string> removedNodes = changes.removedNodes;
  for (const WholeNodeRow& node : changes.setWholeNodes) removedNodes.push_back(node.path);
  bool rootRemoved = false;
  // The root needs its own statement: for an empty path the range below would run from "/" to "0"
  // and miss a row such as "a".
  for (const std::string& path : removedNodes) rootRemoved = rootRemoved || path.empty();
  if (rootRemoved) {
    Run("DELETE FROM tree");
  } else if (!removedNodes.empty()) {
    // Takes the node's own row and those under it. For "a" that is "a" and "a/b" but not "a-b",
    // because the range begins at "a/".
    Run("DELETE FROM tree t USING unnest($1::text[]) AS n(p) "
        "WHERE t.path = n.p OR (t.path >= n.p || '/' AND t.path < n.p || '0')",
        {{TextArray(removedNodes)}});
  }
  const size_t count = changes.setLeaves.size() + changes.setWholeNodes.size();
  if (count == 0) return;
  std::vector<std::string_view> paths;
  std::vector<std::string> kinds;
  std::vector<std::string> leafBytes;
  std::vector<std::string_view> bytes;
  paths.reserve(count);
  kinds.reserve(count);
  // bytes holds views into these strings, so the vector must not grow past its reserved space
  // while they are added.
  leafBytes.reserve(changes.setLeaves.size());
  bytes.reserve(count);
  auto add = [&](std::string_view path, int kind, std::string_view valueBytes) {
    // A smallint travels as two bytes, the high one first: kind 5 is 00 05.
    const uint16_t networkKind = htons(static_cast<uint16_t>(kind));
    paths.push_back(path);
    kinds.emplace_back(reinterpret_cast<const char*>(&networkKind), 2);
    bytes.push_back(valueBytes);
  };
  for (const LeafRow& leaf : changes.setLeaves) {
    add(leaf.path, KindOf(leaf.value), leafBytes.emplace_back(LeafBytes(leaf.value)));
  }
  for (const WholeNodeRow& node : changes.setWholeNodes) add(node.path, KIND_WHOLE_NODE, node.text);
  auto view = [](std::string_view text) { return text; };
  // The three arrays are matched by position. A path may stand in them only once, for PostgreSQL
  // refuses to update the same row twice in one such INSERT.
  Run("INSERT INTO tree(path, k, v) SELECT * FROM unnest($1::text[], $2::smallint[], $3::bytea[]) "
      "ON CONFLICT (path) DO UPDATE SET k = EXCLUDED.k, v = EXCLUDED.v",
      {{BinaryArray(kTextType, paths, view)}, {BinaryArray(kSmallintType, kinds, view)},
       {BinaryArray(kByteaType, bytes, view)}});
}

std::optional<AccountRow> PostgresConnection::FindAccount(std::string_view provider, std::string_view email) {
  Rows rows = Run(
      "SELECT uid, provider, email, display_name, salt, hash, iterations FROM accounts "
      "WHERE provider = $1 AND email = $2",
      {{provider}, {email}});
  // There is at most one row, because the table keeps provider and email unique together.
  if (rows.count() == 0) return std::nullopt;
  return AccountOf(rows, 0);
}

void PostgresConnection::AddAccount(const AccountRow& account) {
  // Sent as decimal text, which spares building the binary integer. The string is a local because
  // the parameter only views it.
  const std::string iterations = std::to_string(account.iterations);
  Run("INSERT INTO accounts(uid, provider, email, display_name, salt, hash, iterations) "
      "VALUES($1, $2, $3, $4, $5, $6, $7)",
      {{account.uid}, {account.provider}, {account.email}, {account.displayName}, {account.salt}, {account.hash},
       {iterations, true}});
}

// A uid that no account has changes nothing and raises no error.
void PostgresConnection::RenameAccount(std::string_view uid, std::string_view displayName) {
  Run("UPDATE accounts SET display_name = $1 WHERE uid = $2", {{displayName}, {uid}});
}

void PostgresConnection::AddRefreshToken(std::string_view hash, std::string_view uid) {
  Run("INSERT INTO refresh_tokens(hash, uid) VALUES($1, $2)", {{hash}, {uid}});
}

std::optional<AccountRow> PostgresConnection::AccountOfRefreshToken(std::string_view hash) {
  Rows rows = Run(
      "SELECT a.uid, a.provider, a.email, a.display_name, a.salt, a.hash, a.iterations "
      "FROM refresh_tokens r JOIN accounts a ON a.uid = r.uid WHERE r.hash = $1",
      {{hash}});
  // A token whose account is gone finds nothing either, because the join needs both rows.
  if (rows.count() == 0) return std::nullopt;
  return AccountOf(rows, 0);
}

void PostgresConnection::DropRefreshToken(std::string_view hash) {
  Run("DELETE FROM refresh_tokens WHERE hash = $1", {{hash}});
}

std::vector<AccountRow> PostgresConnection::AllAccounts() {
  Rows rows = Run("SELECT uid, provider, email, display_name, salt, hash, iterations FROM accounts");
  std::vector<AccountRow> accounts;
  for (int row = 0; row < rows.count(); ++row) accounts.push_back(AccountOf(rows, row));
  return accounts;
}

std::vector<std::pair<std::string, std::string>> PostgresConnection::AllRefreshTokens() {
  Rows rows = Run("SELECT hash, uid FROM refresh_tokens");
  std::vector<std::pair<std::string, std::string>> tokens;
  for (int row = 0; row < rows.count(); ++row) tokens.emplace_back(rows.Bytes(row, 0), rows.Bytes(row, 1));
  return tokens;
}

std::string PostgresConnection::KeepSecret(const std::string& name, const std::string& made) {
  // The first value kept wins. If one service offers A and another then offers B, the second
  // INSERT does nothing and both read A.
  Run("INSERT INTO secrets(name, value) VALUES($1, $2) ON CONFLICT (name) DO NOTHING", {{name}, {made}});
  Rows rows = Run("SELECT value FROM secrets WHERE name = $1", {{name}});
  if (rows.count() == 0) throw StoreError("the secret " + name + " is not kept");
  return std::string(rows.Bytes(0, 0));
}

int64_t PostgresConnection::NowMs() {
  // The database's clock gives services on different machines one time. Unlike now(),
  // clock_timestamp() moves on within a transaction.
  Rows rows = Run("SELECT floor(extract(epoch FROM clock_timestamp()) * 1000)::bigint");
  return rows.Int(0, 0);
}

int64_t PostgresConnection::DataVersion() {
  // While writing, the count leaves out this connection's own groups, so it changes only for
  // commits it does not know as its own. Outside a write it is the whole counter, or -1 without a
  // row.
  if (writing_) return othersCommits_;
  Rows rows = Run("SELECT n FROM commits");
  return rows.count() == 0 ? -1 : rows.Int(0, 0);
}

// The counter row is every writer's lock: the groups of all services over the store commit one
// after another, each seeing everything committed before it.
void PostgresConnection::BeginWrite() {
  Reconnect();
  Simple("BEGIN");
  // Set before the UPDATE, so that Rollback really sends a ROLLBACK if that fails.
  inTransaction_ = true;
  try {
    // Waits until any other writer's transaction ends. A rollback undoes the step, so n counts
    // committed groups only.
    Rows rows = Run("UPDATE commits SET n = n + 1 RETURNING n");
    if (rows.count() != 1) throw StoreError("the store's commit counter is missing");
    // Takes off this group and those committed here before: with n at 12 and 4 own commits, 12 - 1
    // - 4 = 7 came from others.
    othersCommits_ = rows.Int(0, 0) - 1 - ownCommits_;
    writing_ = true;
  } catch (const StoreError&) {
    Rollback();
    throw;
  }
}

// A read is one statement, which sees the last commit whole: it needs no transaction.
void PostgresConnection::BeginRead() { Reconnect(); }

void PostgresConnection::Commit() {
  if (!inTransaction_) return;
  const bool wrote = writing_;
  // The flags are cleared first, so that the next transaction can begin whatever becomes of this
  // one.
  inTransaction_ = false;
  writing_ = false;
  // A transaction that went wrong answers COMMIT with a rollback: that is no commit.
  PGresult* result = PQexec(db_, "COMMIT");
  // COMMIT does not go through Simple, which could repeat it on a new connection, where there is
  // no transaction and it would still seem to succeed.
  const bool committed = PQresultStatus(result) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(result), "COMMIT") == 0;
  PQclear(result);
  if (!committed) throw StoreError("COMMIT: " + Message(db_));
  // If the answer to a COMMIT was lost but the commit took place, it is not counted here, so
  // BeginWrite later counts it among the others' commits.
  if (wrote) ++ownCommits_;
}

void PostgresConnection::Rollback() {
  if (!inTransaction_) return;
  // Cleared before the ROLLBACK is sent, so that Simple may reconnect if the connection is lost.
  // The server has then dropped the transaction itself, and a ROLLBACK outside one only brings a
  // warning.
  inTransaction_ = false;
  writing_ = false;
  Simple("ROLLBACK");
}

void PostgresConnection::Savepoint() { Simple("SAVEPOINT job"); }
// PostgreSQL refuses further statements after an error until this is sent. The savepoint itself
// stays and can still be released.
void PostgresConnection::RollbackToSavepoint() { Simple("ROLLBACK TO SAVEPOINT job"); }
void PostgresConnection::ReleaseSavepoint() { Simple("RELEASE SAVEPOINT job"); }

}  // namespace cloud
