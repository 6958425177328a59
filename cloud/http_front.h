#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace cloud {

// How long and how much a client may take. A slow or idle client costs a socket, never a worker.
struct ConnectionLimits {
  int idleTimeoutMs = 5000;          // a connection between requests, and before its first
  int headerTimeoutMs = 10000;       // from a request's first byte to the end of its head
  int bodyTimeoutMs = 30000;         // from the end of the head to the end of the body
  int writeTimeoutMs = 10000;        // an answer on its way out
  size_t maxHeadBytes = 16 * 1024;   // the request line and the headers
  size_t maxHeaders = 64;
  int connectionsPerAddress = 128;   // open at once from one client address
};

// The service's end of its connections: one thread watches every socket and reads each request
// whole, within the limits, before a worker routes it through the HTTP server's handlers. An
// answered connection goes back to being watched until its next request.
class HttpFront {
 public:
  using Log = std::function<void(std::string_view)>;

  HttpFront(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log);
  ~HttpFront();  // stops
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Where the routes are installed, before Start.
  httplib::Server& routes();

  // Listens on bind:port (0: any free port). The port, or 0 with *error.
  int Start(const std::string& bind, int port, std::string* error);
  // Stops listening, lets the requests being served finish and closes every connection.
  void Stop();

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace cloud
