#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MHD_Connection;

namespace cloud {

struct RequestOnLoop;

// How long and how much a client may take. A slow or idle client costs a socket, never a thread.
struct ConnectionLimits {
  int idleTimeoutMs = 5000;          // a connection between requests, and before its first
  int headerTimeoutMs = 10000;       // from a request's first line to the end of its head
  int bodyTimeoutMs = 30000;         // from the end of the head to the end of the body
  int writeTimeoutMs = 10000;        // an answer on its way out
  size_t maxHeadBytes = 16 * 1024;   // the request line and the headers
  size_t maxHeaders = 64;
  int connectionsPerAddress = 128;   // open at once from one client address
};

// One request read whole.
class HttpRequest {
 public:
  std::string method;
  std::string path;                                // URL-decoded, without the query
  std::multimap<std::string, std::string> query;   // URL-decoded names and values
  std::string body;
  std::string remoteAddress;

  // A header's value by its name in any case.
  std::optional<std::string> Header(std::string_view name) const;

 private:
  friend struct RequestOnLoop;
  // While the request is answered on its connection's loop the headers are read from there; a
  // request handed to a worker carries its own copy.
  MHD_Connection* connection_ = nullptr;
  std::vector<std::pair<std::string, std::string>> headers_;
};

struct HttpReply {
  int status = 200;
  std::string body;  // JSON
  std::string etag;  // sent as ETag when not empty
};

// What the service answers. `fromMemory` runs on a connection's loop and must not wait: it
// answers what memory holds (a node's kept answer) and gives nullopt for the rest, which a
// worker answers through `answer`, free to wait for the store.
struct HttpRoutes {
  std::function<std::optional<HttpReply>(const HttpRequest&)> fromMemory;
  std::function<HttpReply(const HttpRequest&)> answer;
};

// The service's end of its connections, on the HTTP library's event loops: a loop for each open
// connection, up to a bound past which they share, reads each request whole, within the limits;
// answers from memory go out from the loop at once, the others come from a pool of workers.
class HttpFront {
 public:
  using Log = std::function<void(std::string_view)>;

  HttpFront(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log);
  ~HttpFront();  // stops
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Listens on bind:port (0: any free port) and answers through the routes. The port, or 0
  // with *error.
  int Start(const std::string& bind, int port, HttpRoutes routes, std::string* error);
  // Stops listening, lets the requests being served finish and closes every connection.
  void Stop();

 private:
  class Loops;
  std::unique_ptr<Loops> loops_;
};

}  // namespace cloud
