#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace cloud {

// A connection to the service written by hand, from a chosen loopback address (all of 127/8 is
// this machine), for requests no well-behaved client would send.
class RawConnection {
 public:
  explicit RawConnection(int port, const char* from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in service{};
    service.sin_family = AF_INET;
    service.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &service.sin_addr);
    connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&service), sizeof service) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  bool Send(std::string_view text) {
    while (!text.empty()) {
      const ssize_t sent = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      text.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
  }

  // Reads until the service has sent one whole answer (head and Content-Length body), closed
  // the connection, or `wait` passed. What came so far.
  std::string Answer(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!WholeAnswer() && Receive(until)) {
    }
    std::string answer = received_.substr(0, answerEnd_ ? answerEnd_ : received_.size());
    received_.erase(0, answer.size());
    answerEnd_ = 0;
    return answer;
  }

  // Whether the service closed the connection before `wait` passed (what it sent meanwhile is
  // kept for Answer).
  bool ClosedWithin(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (Receive(until)) {
    }
    return closed_;
  }

 private:
  // One read; false at the end, on a fault or when the time is up.
  bool Receive(std::chrono::steady_clock::time_point until) {
    if (closed_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd wait{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    received_.append(chunk, static_cast<size_t>(n));
    return true;
  }

  bool WholeAnswer() {
    const size_t headEnd = received_.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    size_t length = 0;
    const size_t field = received_.find("Content-Length: ");
    if (field != std::string::npos && field < headEnd) length = std::stoul(received_.substr(field + 16));
    if (received_.size() < headEnd + 4 + length) return false;
    answerEnd_ = headEnd + 4 + length;
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string received_;
  size_t answerEnd_ = 0;
};

}  // namespace cloud
