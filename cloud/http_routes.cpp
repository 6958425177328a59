#include "cloud/http_routes.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include "cloud/account_service.h"
#include "cloud/tree_database.h"

namespace cloud {
namespace {

using Handler = std::function<Answer(const httplib::Request&)>;
using Log = std::function<void(std::string_view)>;

void Reply(httplib::Response& response, const Answer& answer) {
  response.status = answer.status;
  if (!answer.etag.empty()) response.set_header("ETag", answer.etag);
  response.set_content(answer.body, "application/json");
}

// What the client sent, as one line of printable text: control bytes and backslashes are
// written as escapes, so that no path can start a log line of its own.
std::string Escaped(std::string_view text) {
  std::string line;
  for (const char c : text) {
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
std::string RequestLine(const httplib::Request& request) {
  return Escaped(request.method) + " " + Escaped(request.path) +
         (request.method == "GET" && !request.params.empty() ? "?…" : "");
}

std::optional<std::string> Header(const httplib::Request& request, const char* name) {
  if (!request.has_header(name)) return std::nullopt;
  return request.get_header_value(name);
}

// Runs a handler, answers, and writes the request's one log line. Nothing thrown leaves it.
httplib::Server::Handler Logged(Handler handler, const Log& log) {
  return [handler = std::move(handler), log](const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    Answer answer;
    try {
      answer = handler(request);
    } catch (const std::exception&) {
      answer = {500, ErrorBody("the service failed on this request"), ""};
    }
    Reply(response, answer);
    if (log) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      char timing[32];
      std::snprintf(timing, sizeof timing, "%.1fms", ms);
      log(RequestLine(request) + " " + std::to_string(answer.status) + " " + timing);
    }
  };
}

}  // namespace

void InstallRoutes(httplib::Server& server, TreeDatabase& database, AccountService& accounts, Log log) {
  auto tree = [&database, &accounts](const httplib::Request& request) -> Answer {
    const std::optional<Caller> caller = accounts.CallerOf(Header(request, "Authorization"));
    if (!caller) return {401, ErrorBody("the token is forged or expired"), ""};
    const std::string path = request.matches[1];
    if (request.method == "GET") {
      const ParsedQuery query = ParseQuery(request.params);
      if (!query.error.empty()) return {400, ErrorBody(query.error), ""};
      return database.Get(path, query.query, *caller);
    }
    if (request.method == "PUT") return database.Put(path, request.body, Header(request, "If-Match"), *caller);
    if (request.method == "PATCH") return database.Patch(path, request.body, *caller);
    return database.Delete(path, Header(request, "If-Match"), *caller);
  };
  const char* kTreePath = R"(/(.*)\.json)";
  server.Get(kTreePath, Logged(tree, log));
  server.Put(kTreePath, Logged(tree, log));
  server.Patch(kTreePath, Logged(tree, log));
  server.Delete(kTreePath, Logged(tree, log));

  server.Post("/providers/google/signin", Logged([&accounts](const httplib::Request& request) {
    return accounts.ProviderSignIn("google", request.body, request.remote_addr);
  }, log));
  server.Post("/providers/facebook/login", Logged([&accounts](const httplib::Request& request) {
    return accounts.ProviderSignIn("facebook", request.body, request.remote_addr);
  }, log));
  server.Post("/auth/credential", Logged([&accounts](const httplib::Request& request) {
    return accounts.SignInWithCredential(request.body);
  }, log));
  server.Post("/auth/refresh", Logged([&accounts](const httplib::Request& request) {
    return accounts.Refresh(request.body);
  }, log));
  server.Post("/auth/signout", Logged([&accounts](const httplib::Request& request) {
    return accounts.SignOut(request.body);
  }, log));

  // Faults found before any route (an unknown path, a request line that does not parse) get a
  // JSON message too.
  server.set_error_handler([log](const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty()) return;  // a route's own answer, logged there
    const char* message = response.status == 404   ? "no such address"
                          : response.status == 400 ? "bad request"
                                                   : "the request failed";
    response.set_content(ErrorBody(message), "application/json");
    if (log) log(RequestLine(request) + " " + std::to_string(response.status));
  });
}

}  // namespace cloud
