/*
 * Sends hand-built HTTP/1.1 requests over one blocking loopback socket and cuts the answers out of
 * a receive buffer. Exchange composes the request, sends it, and calls Receive until the head and
 * then the counted body are in; Connect replaces the socket when sending or reading the head
 * fails. Both buffers belong to the connection, so it can serve only one exchange at a time.
 */
#include "bench/cloud/http_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <strings.h>

namespace cloud_bench {
namespace {

// The value of a header in a head ("\r\n"-separated lines), by its name in any case.
std::string_view HeaderValue(std::string_view head, std::string_view name) {
  // Starting at the first line end skips the status line.
  for (size_t at = head.find("\r\n"); at != std::string_view::npos; at = head.find("\r\n", at + 2)) {
    const std::string_view line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
    if (line.size() > name.size() && line[name.size()] == ':' &&
        ::strncasecmp(line.data(), name.data(), name.size()) == 0) {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
  }
  return {};
}

}  // namespace

HttpConnection::HttpConnection(int port) : port_(port) { Connect(); }

HttpConnection::~HttpConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool HttpConnection::Connect() {
  if (fd_ >= 0) ::close(fd_);
  // Bytes left from the old connection would otherwise be taken for the start of the next answer.
  received_.clear();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in service{};
  service.sin_family = AF_INET;
  service.sin_port = htons(static_cast<uint16_t>(port_));
  service.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int yes = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&service), sizeof service) == 0) return true;
  ::close(fd_);
  fd_ = -1;
  return false;
}

bool HttpConnection::Receive() {
  char chunk[16384];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  // 0 means the service closed the connection and a negative value an error; both end the wait.
  if (n <= 0) return false;
  received_.append(chunk, static_cast<size_t>(n));
  return true;
}

HttpConnection::Answer HttpConnection::Exchange(std::string_view method, std::string_view path,
                                                std::string_view headers, std::string_view body) {
  request_.assign(method).append(" ").append(path).append(" HTTP/1.1\r\nHost: cloud\r\n").append(headers);
  // These methods state their length even for an empty body, as "Content-Length: 0".
  if (!body.empty() || method == "PUT" || method == "POST" || method == "PATCH") {
    request_.append("Content-Type: application/json\r\nContent-Length: ").append(std::to_string(body.size()));
    request_.append("\r\n");
  }
  request_.append("\r\n").append(body);
  // A connection the service closed meanwhile (an idle one) is opened again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (fd_ < 0 && !Connect()) return {};
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process. A partial send counts as failed too.
    if (::send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request_.size())) {
      Connect();
      continue;
    }
    size_t headEnd;
    while ((headEnd = received_.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive()) break;
    }
    if (headEnd == std::string::npos) {
      Connect();
      continue;
    }
    const std::string_view head(received_.data(), headEnd + 2);
    // Without a Content-Length the empty text converts to 0, and the body is taken as empty.
    const size_t length = std::strtoul(std::string(HeaderValue(head, "Content-Length")).c_str(), nullptr, 10);
    while (received_.size() < headEnd + 4 + length) {
      // An answer cut off within its body isn't asked for again; the caller sees status 0.
      if (!Receive()) return {};
    }
    Answer answer;
    // "HTTP/1.1 " is 9 characters long, so "HTTP/1.1 412 ..." gives 412.
    answer.status = received_.starts_with("HTTP/1.1 ") ? std::atoi(received_.c_str() + 9) : 0;
    answer.etag = HeaderValue(head, "ETag");
    answer.body = received_.substr(headEnd + 4, length);
    received_.erase(0, headEnd + 4 + length);
    return answer;
  }
  return {};
}

}  // namespace cloud_bench
