/*
 * Maps HTTP requests onto the tree database and the account service and turns their answers into
 * HTTP replies. A plain read is first tried from memory, where nullopt passes it on; the full
 * route then picks the call by method and path, and checks the caller before it touches the tree.
 * Both ways share one Routes object, and whichever one answers a request logs it with its
 * duration.
 */
#include "cloud/http_routes.h"

#include <chrono>
#include <cstdio>

#include "cloud/account_service.h"
#include "cloud/tree_database.h"

namespace cloud {
namespace {

using Log = std::function<void(std::string_view)>;

constexpr std::string_view kTreeSuffix = ".json";

// What the client sent, as one line of printable text: control bytes and backslashes are
// written as escapes, so that no path can start a log line of its own.
std::string Escaped(std::string_view text) {
  // The backslash is doubled so that a typed \x0A, logged as \\x0A, can't be taken for an escaped
  // newline, logged as \x0A.
  std::string line;
  for (const char c : text) {
    // As a plain char, a UTF-8 byte such as 0xC3 can be negative and would pass for a control
    // byte; unsigned, it is copied through.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      line += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      line += escape;
    } else {
      line += c;
    }
  }
  return line;
}

// The request as its log line shows it: method and path (a query only as "?…").
std::string RequestLine(const HttpRequest& request) {
  return Escaped(request.method) + " " + Escaped(request.path) +
         (request.method == "GET" && !request.query.empty() ? "?…" : "");
}

// An empty log turns logging off, since calling an empty std::function would throw. The steady
// clock keeps the duration right when the wall clock is set.
void LogAnswer(const Log& log, const HttpRequest& request, int status, std::chrono::steady_clock::time_point started) {
  if (!log) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char timing[32];
  std::snprintf(timing, sizeof timing, "%.1fms", ms);
  log(RequestLine(request) + " " + std::to_string(status) + " " + timing);
}

HttpReply ReplyOf(Answer answer) { return {answer.status, std::move(answer.body), std::move(answer.etag)}; }

// The tree's node path of a request ("a/b" for /a/b.json), or nullopt when it names none.
std::optional<std::string_view> TreePath(const HttpRequest& request) {
  const std::string_view path = request.path;
  // The length test comes first, so front() has a character and the subtraction below can't wrap.
  // "/.json" is the shortest match and gives "", the root; "/a/b.json" has 9 characters and gives
  // the 3 of "a/b". The view points into request.path and must not outlive it.
  if (path.size() < 1 + kTreeSuffix.size() || path.front() != '/' || !path.ends_with(kTreeSuffix)) return std::nullopt;
  return path.substr(1, path.size() - 1 - kTreeSuffix.size());
}

// Holds references, so the database and the accounts must outlive it and the functions that share
// it.
class Routes {
 public:
  Routes(TreeDatabase& database, AccountService& accounts, Log log)
      : database_(database), accounts_(accounts), log_(std::move(log)) {}

  // A read of a whole node whose answer is kept for the store's current version.
  std::optional<HttpReply> FromMemory(const HttpRequest& request) const {
    const auto started = std::chrono::steady_clock::now();
    if (request.method != "GET" || !request.query.empty()) return std::nullopt;
    const auto path = TreePath(request);
    if (!path) return std::nullopt;
    const std::optional<Caller> caller = accounts_.CallerOf(request.Header("Authorization"));
    // A token that gives no caller isn't answered here: Serve checks it again and sends the 401.
    // Declining before LogAnswer also keeps the request to one log line.
    if (!caller) return std::nullopt;
    std::optional<Answer> kept = database_.KeptAnswer(*path, *caller);
    if (!kept) return std::nullopt;
    LogAnswer(log_, request, kept->status, started);
    return ReplyOf(std::move(*kept));
  }

  // Runs the request's route and logs it. Nothing thrown leaves it.
  HttpReply Serve(const HttpRequest& request) const {
    const auto started = std::chrono::steady_clock::now();
    HttpReply reply;
    try {
      reply = Route(request);
    } catch (const std::exception&) {
      // The exception's text goes neither to the client nor to the log, which shows only the 500.
      reply = {500, ErrorBody("the service failed on this request"), ""};
    }
    LogAnswer(log_, request, reply.status, started);
    return reply;
  }

 private:
  HttpReply Route(const HttpRequest& request) const {
    const std::string& method = request.method;
    if (const auto path = TreePath(request); path && method != "POST") {
      // Tree takes whatever is not GET, PUT or PATCH for a DELETE, so only these four may reach
      // it; a HEAD falls through to the 404.
      if (method == "GET" || method == "PUT" || method == "PATCH" || method == "DELETE") return Tree(request, *path);
    }
    if (method == "POST") {
      const std::string& path = request.path;
      if (path == "/providers/google/signin") {
        return ReplyOf(accounts_.ProviderSignIn("google", request.body, request.remoteAddress));
      }
      if (path == "/providers/facebook/login") {
        return ReplyOf(accounts_.ProviderSignIn("facebook", request.body, request.remoteAddress));
      }
      if (path == "/auth/credential") return ReplyOf(accounts_.SignInWithCredential(request.body));
      if (path == "/auth/refresh") return ReplyOf(accounts_.Refresh(request.body));
      if (path == "/auth/signout") return ReplyOf(accounts_.SignOut(request.body));
    }
    return {404, ErrorBody("no such address"), ""};
  }

  HttpReply Tree(const HttpRequest& request, std::string_view path) const {
    const std::optional<Caller> caller = accounts_.CallerOf(request.Header("Authorization"));
    if (!caller) return {401, ErrorBody("the token is forged or expired"), ""};
    const std::string& method = request.method;
    if (method == "GET") {
      const ParsedQuery query = ParseQuery(request.query);
      if (!query.error.empty()) return {400, ErrorBody(query.error), ""};
      return ReplyOf(database_.Get(path, query.query, *caller));
    }
    if (method == "PUT") return ReplyOf(database_.Put(path, request.body, request.Header("If-Match"), *caller));
    if (method == "PATCH") return ReplyOf(database_.Patch(path, request.body, *caller));
    return ReplyOf(database_.Delete(path, request.Header("If-Match"), *caller));
  }

  TreeDatabase& database_;
  AccountService& accounts_;
  Log log_;
};

}  // namespace

HttpRoutes TreeRoutes(TreeDatabase& database, AccountService& accounts, Log log) {
  // std::function copies its target, so both functions share the Routes through a shared_ptr, and
  // it lives until the last copy of either is gone.
  auto routes = std::make_shared<Routes>(database, accounts, std::move(log));
  return {[routes](const HttpRequest& request) { return routes->FromMemory(request); },
          [routes](const HttpRequest& request) { return routes->Serve(request); }};
}

}  // namespace cloud
