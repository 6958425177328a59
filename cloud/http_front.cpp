#include "cloud/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace cloud {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr size_t kReadChunk = 64 * 1024;
constexpr int kMaxEvents = 256;
constexpr auto kAcceptPause = milliseconds(100);  // after the process ran out of descriptors
constexpr auto kAwaitNextRequest = milliseconds(50);
constexpr auto kDrainAfterRefusal = milliseconds(2000);
constexpr size_t kDrainChunk = 16 * 1024;

// The HTTP server's request handling, reached for one request that has been read whole.
class Routes : public httplib::Server {
 public:
  using httplib::Server::process_request;
};

struct Peer {
  std::string address;
  int port = -1;
};

Peer PeerOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = "";
  Peer peer;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    peer.port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    peer.port = ntohs(v6.sin6_port);
  }
  peer.address = text;
  return peer;
}

Peer LocalOf(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return PeerOf(address);
}

// Writes all of text before the deadline; false when the client did not take it in time.
bool SendAll(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      text.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
      continue;
    }
    return false;
  }
  return true;
}

// One request read whole, as the HTTP server reads it; what it writes is kept and sent after.
class RequestStream final : public httplib::Stream {
 public:
  RequestStream(int fd, std::string_view request, const Peer& remote) : fd_(fd), request_(request), remote_(remote) {}

  bool is_readable() const override { return read_ < request_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, request_.size() - read_);
    std::memcpy(ptr, request_.data() + read_, n);
    read_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    answer_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = remote_.address;
    port = remote_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    const Peer local = LocalOf(fd_);
    ip = local.address;
    port = local.port;
  }
  socket_t socket() const override { return fd_; }

  const std::string& answer() const { return answer_; }

 private:
  int fd_;
  std::string_view request_;
  size_t read_ = 0;
  const Peer& remote_;
  std::string answer_;
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A refusal written before any route sees the request; the connection closes after it.
std::string RefusalText(int status, const char* reason, std::string_view message) {
  const std::string body = "{\"error\":\"" + std::string(message) + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

}  // namespace

class HttpFront::Loop {
 public:
  Loop(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log)
      : limits_(limits), workers_(std::max(1, workers)), maxBodyBytes_(maxBodyBytes), log_(std::move(log)) {}

  ~Loop() { Stop(); }

  Routes routes;

  int Start(const std::string& bind, int port, std::string* error) {
    if (!Listen(bind, port, error)) return 0;
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) {
      *error = std::string("cannot watch connections: ") + std::strerror(errno);
      CloseAll();
      return 0;
    }
    Watch(listen_, EPOLLIN);
    Watch(wake_, EPOLLIN);
    pool_ = std::make_unique<httplib::ThreadPool>(static_cast<size_t>(workers_));
    running_ = true;
    thread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "cloud-front");
      Run();
    });
    return LocalOf(listen_).port;
  }

  void Stop() {
    if (!running_) return;
    stopping_ = true;
    Wake();
    thread_.join();
    pool_->shutdown();
    pool_.reset();
    CloseAll();
    running_ = false;
  }

 private:
  // REFUSED: answered with a refusal; what the client still sends is read and dropped for a
  // moment, so that the refusal reaches it before the connection closes.
  enum class State { IDLE, HEAD, BODY, SERVED, REFUSED };

  struct Connection {
    int fd = -1;
    Peer peer;
    State state = State::IDLE;
    std::string buffer;
    size_t scanned = 0;     // how far the head has been searched for its end
    size_t lineStart = 0;
    size_t lines = 0;       // of the head so far
    size_t headEnd = 0;
    size_t requestEnd = 0;  // head and body
    bool closeAfter = false;
    Clock::time_point deadline;
  };

  bool Listen(const std::string& bind, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(bind.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
      *error = "cannot listen on " + bind + ":" + service + ": unknown address";
      return false;
    }
    for (addrinfo* at = found; at; at = at->ai_next) {
      const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
      if (fd < 0) continue;
      const int yes = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
        listen_ = fd;
        break;
      }
      ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listen_ < 0) *error = "cannot listen on " + bind + ":" + service + ": " + std::strerror(errno);
    return listen_ >= 0;
  }

  void Watch(int fd, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  }

  void Note(std::string_view line) const {
    if (log_) log_(line);
  }

  void Run() {
    epoll_event events[kMaxEvents];
    while (!stopping_ || served_ > 0) {
      if (stopping_ && listen_ >= 0) StopListening();
      const int count = ::epoll_wait(epoll_, events, kMaxEvents, TimeoutMs());
      for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listen_) {
          Accept();
        } else if (fd == wake_) {
          uint64_t value = 0;
          [[maybe_unused]] const ssize_t n = ::read(wake_, &value, sizeof value);
          TakeBackServed();
        } else if (const auto found = connections_.find(fd); found != connections_.end()) {
          Readable(*found->second, (events[i].events & (EPOLLHUP | EPOLLERR)) != 0);
        }
      }
      Expire();
    }
  }

  int TimeoutMs() const {
    if (stopping_) return 10;
    auto next = Clock::now() + std::chrono::seconds(60);
    if (!deadlines_.empty()) next = std::min(next, deadlines_.begin()->first);
    if (acceptPaused_) next = std::min(next, acceptAgain_);
    const auto wait = std::chrono::duration_cast<milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<int64_t>(wait + 1, 0, 60000));
  }

  void StopListening() {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
    ::close(listen_);
    listen_ = -1;
    // Connections waiting for their next request end now; those being served end when answered.
    std::vector<int> waiting;
    for (const auto& [fd, connection] : connections_) {
      if (connection->state != State::SERVED) waiting.push_back(fd);
    }
    for (const int fd : waiting) Close(*connections_.at(fd));
  }

  void Accept() {
    while (true) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: let the waiting clients wait in the backlog a moment.
          ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
          acceptPaused_ = true;
          acceptAgain_ = Clock::now() + kAcceptPause;
          Note("front: out of descriptors; not accepting for a moment");
        }
        return;
      }
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      connection->peer = PeerOf(address);
      AddressUse& use = perAddress_[connection->peer.address];
      if (use.open >= limits_.connectionsPerAddress) {
        if (!use.refusing) {
          Note("front: " + connection->peer.address + " holds " + std::to_string(use.open) +
               " connections already; more are refused");
          use.refusing = true;
        }
        SendAll(fd, RefusalText(503, "Service Unavailable", "too many connections from one address"),
                Clock::now());
        ::close(fd);
        continue;
      }
      ++use.open;
      const int yes = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      Watch(fd, EPOLLIN | EPOLLRDHUP);
      Connection& added = *connections_.emplace(fd, std::move(connection)).first->second;
      SetDeadline(added, Clock::now() + milliseconds(limits_.idleTimeoutMs));
    }
  }

  void SetDeadline(Connection& connection, Clock::time_point deadline) {
    ClearDeadline(connection);
    connection.deadline = deadline;
    deadlines_.emplace(deadline, connection.fd);
  }

  void ClearDeadline(Connection& connection) {
    deadlines_.erase({connection.deadline, connection.fd});
  }

  void Expire() {
    const auto now = Clock::now();
    if (acceptPaused_ && now >= acceptAgain_ && listen_ >= 0) {
      acceptPaused_ = false;
      Watch(listen_, EPOLLIN);
    }
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
      Connection& connection = *connections_.at(deadlines_.begin()->second);
      if (connection.state == State::HEAD) {
        Refuse(connection, 408, "Request Timeout", "the request's head took too long");
      } else if (connection.state == State::BODY) {
        Refuse(connection, 408, "Request Timeout", "the request's body took too long");
      } else {
        Close(connection);  // idle, or refused long enough ago
      }
    }
  }

  void Readable(Connection& connection, bool hungUp) {
    if (connection.state == State::SERVED) return;  // a worker has it
    if (connection.state == State::REFUSED) {
      Drain(connection, hungUp);
      return;
    }
    Received received = Received::SOME;
    while (received == Received::SOME && connection.buffer.size() < Wanted(connection)) {
      received = ReceiveSome(connection);
    }
    const bool closed = hungUp || received == Received::CLOSED;
    if (!Advance(connection) && closed && connections_.count(connection.fd)) Close(connection);
  }

  // How far the buffer may fill: to the end of the request once its length is known, else to one
  // byte over the largest head. What follows waits in the socket.
  size_t Wanted(const Connection& connection) const {
    return connection.headEnd > 0 ? connection.requestEnd : limits_.maxHeadBytes + 1;
  }

  enum class Received { SOME, NOTHING_YET, CLOSED };
  Received ReceiveSome(Connection& connection) const {
    const size_t before = connection.buffer.size();
    const size_t chunk = std::min(kReadChunk, Wanted(connection) - before);
    connection.buffer.resize(before + chunk);
    const ssize_t n = ::recv(connection.fd, connection.buffer.data() + before, chunk, 0);
    connection.buffer.resize(before + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n > 0 || (n < 0 && errno == EINTR)) return Received::SOME;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Received::NOTHING_YET;
    return Received::CLOSED;
  }

  // Moves the connection on with what its buffer holds. true when a request went to a worker
  // or the connection was refused; false while more is needed.
  bool Advance(Connection& connection) {
    if (connection.state == State::IDLE) {
      if (connection.buffer.empty()) return false;
      connection.state = State::HEAD;
      SetDeadline(connection, Clock::now() + milliseconds(limits_.headerTimeoutMs));
    }
    const Framing framing = Frame(connection);
    if (framing.refusal) {
      return Refuse(connection, framing.refusal->status, framing.refusal->reason, framing.refusal->message);
    }
    if (framing.complete) {
      Serve(connection);
      return true;
    }
    if (connection.headEnd > 0 && connection.state == State::HEAD) {
      connection.state = State::BODY;
      SetDeadline(connection, Clock::now() + milliseconds(limits_.bodyTimeoutMs));
      if (framing.expectsContinue) SendAll(connection.fd, "HTTP/1.1 100 Continue\r\n\r\n", Clock::now());
    }
    return false;
  }

  struct Refusal {
    int status;
    const char* reason;
    const char* message;
  };
  struct Framing {
    bool complete = false;         // the buffer holds the whole request: head and body
    bool expectsContinue = false;  // the client waits for a go-ahead before its body
    std::optional<Refusal> refusal;
  };

  // Reads as far into the buffer as has arrived: the end of the head, then the body's length.
  // Only the connection's framing fields change, so a worker may frame as well as the loop.
  Framing Frame(Connection& connection) const {
    Framing framing;
    static constexpr Refusal kTooMany{431, "Request Header Fields Too Large", "too many headers"};
    static constexpr Refusal kTooLarge{431, "Request Header Fields Too Large", "the request's head is too large"};
    if (connection.headEnd == 0) {
      const bool ended = FindHeadEnd(connection);
      if (connection.lines > limits_.maxHeaders + 1) {
        framing.refusal = kTooMany;
      } else if (ended ? connection.headEnd > limits_.maxHeadBytes : connection.buffer.size() > limits_.maxHeadBytes) {
        framing.refusal = kTooLarge;
      } else if (ended) {
        framing.refusal = ReadHead(connection, &framing.expectsContinue);
      }
      if (!ended || framing.refusal) return framing;
    }
    framing.complete = connection.buffer.size() >= connection.requestEnd;
    return framing;
  }

  // Finds the blank line that ends the head, counting the head's lines on the way.
  static bool FindHeadEnd(Connection& connection) {
    const std::string& buffer = connection.buffer;
    for (; connection.scanned < buffer.size(); ++connection.scanned) {
      if (buffer[connection.scanned] != '\n') continue;
      const size_t length = connection.scanned - connection.lineStart;
      const bool blank = length == 0 || (length == 1 && buffer[connection.lineStart] == '\r');
      connection.lineStart = connection.scanned + 1;
      if (blank && connection.lines > 0) {
        connection.headEnd = connection.scanned + 1;
        return true;
      }
      if (!blank) ++connection.lines;
    }
    return false;
  }

  // Reads the body's length from a whole head into requestEnd; the refusal when it is bad.
  std::optional<Refusal> ReadHead(Connection& connection, bool* expectsContinue) const {
    std::string_view head(connection.buffer.data(), connection.headEnd);
    std::optional<size_t> length;
    head.remove_prefix(std::min(head.size(), head.find('\n') + 1));  // the request line
    while (!head.empty()) {
      const size_t end = head.find('\n');
      const std::string_view line = head.substr(0, end);
      head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
      const size_t colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string_view name = Trimmed(line.substr(0, colon));
      const std::string_view value = Trimmed(line.substr(colon + 1));
      if (SameName(name, "Transfer-Encoding")) return Refusal{411, "Length Required", "a body needs a Content-Length"};
      if (SameName(name, "Expect")) *expectsContinue = SameName(value, "100-continue");
      if (!SameName(name, "Content-Length")) continue;
      size_t number = 0;
      const bool digits = !value.empty() && value.size() <= 12 &&
                          std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (digits) number = std::stoull(std::string(value));
      if (!digits || (length && *length != number)) return Refusal{400, "Bad Request", "a bad Content-Length"};
      length = number;
    }
    if (length.value_or(0) > maxBodyBytes_) return Refusal{400, "Bad Request", "body over 1 MiB"};
    connection.requestEnd = connection.headEnd + length.value_or(0);
    return std::nullopt;
  }

  static void ForgetFraming(Connection& connection) {
    connection.scanned = connection.lineStart = connection.lines = 0;
    connection.headEnd = connection.requestEnd = 0;
  }

  bool Refuse(Connection& connection, int status, const char* reason, const char* message) {
    Note(connection.peer.address + " " + std::to_string(status) + " " + message);
    SendAll(connection.fd, RefusalText(status, reason, message), Clock::now());
    ::shutdown(connection.fd, SHUT_WR);
    connection.state = State::REFUSED;
    connection.buffer.clear();
    connection.buffer.shrink_to_fit();
    SetDeadline(connection, Clock::now() + kDrainAfterRefusal);
    Drain(connection, false);
    return true;
  }

  // Reads and drops what a refused client still sends; closes at its end.
  void Drain(Connection& connection, bool hungUp) {
    char dropped[kDrainChunk];
    while (true) {
      const ssize_t n = ::recv(connection.fd, dropped, sizeof dropped, 0);
      if (n > 0) continue;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !hungUp) return;
      Close(connection);
      return;
    }
  }

  void Close(Connection& connection) {
    ClearDeadline(connection);
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
    ::close(connection.fd);
    const auto use = perAddress_.find(connection.peer.address);
    if (use != perAddress_.end()) {
      use->second.refusing = false;
      if (--use->second.open <= 0) perAddress_.erase(use);
    }
    connections_.erase(connection.fd);
  }

  // A worker answers the request, and the ones the client sends right behind it; the connection
  // is not watched meanwhile.
  void Serve(Connection& connection) {
    ClearDeadline(connection);
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.fd, nullptr);
    connection.state = State::SERVED;
    ++served_;
    Connection* served = &connection;
    ++waitingForWorker_;
    pool_->enqueue([this, served] {
      --waitingForWorker_;
      while (Answer(*served) && AwaitNext(*served)) {
      }
      ForgetFraming(*served);  // the loop frames what is left afresh
      {
        std::lock_guard lock(servedMutex_);
        answeredQueue_.push_back(served);
      }
      Wake();
    });
  }

  // Answers the request at the front of the buffer; false when the connection is to close.
  bool Answer(Connection& connection) {
    RequestStream stream(connection.fd, std::string_view(connection.buffer).substr(0, connection.requestEnd),
                         connection.peer);
    bool clientCloses = false;
    bool answered = false;
    try {
      answered = routes.process_request(stream, false, clientCloses, nullptr);
    } catch (const std::exception&) {
      answered = false;
    }
    answered = answered && SendAll(connection.fd, stream.answer(), Clock::now() + milliseconds(limits_.writeTimeoutMs));
    connection.buffer.erase(0, connection.requestEnd);
    ForgetFraming(connection);
    connection.closeAfter = !answered || clientCloses;
    return !connection.closeAfter;
  }

  // A client that keeps its connection busy sends its next request at once: the worker waits a
  // moment for it to arrive whole rather than handing the connection back and forth. false:
  // the loop takes the connection back (nothing came, only part of a request, or a fault).
  // While other connections wait for a worker it hands this one back after every answer, so that
  // no busy client holds a worker from the others.
  bool AwaitNext(Connection& connection) {
    const auto until = Clock::now() + kAwaitNextRequest;
    while (!stopping_ && waitingForWorker_.load() == 0) {
      const Framing framing = Frame(connection);
      if (framing.complete) return true;
      if (framing.refusal || framing.expectsContinue) return false;
      const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      pollfd wait{connection.fd, POLLIN, 0};
      if (connection.buffer.size() >= Wanted(connection) || ::poll(&wait, 1, static_cast<int>(left)) <= 0) {
        return false;
      }
      if (ReceiveSome(connection) == Received::CLOSED) {
        connection.closeAfter = true;
        return false;
      }
    }
    return false;
  }

  void TakeBackServed() {
    std::deque<Connection*> answered;
    {
      std::lock_guard lock(servedMutex_);
      answered.swap(answeredQueue_);
    }
    for (Connection* connection : answered) {
      --served_;
      if (connection->closeAfter || stopping_) {
        Close(*connection);
        continue;
      }
      connection->state = State::IDLE;
      Watch(connection->fd, EPOLLIN | EPOLLRDHUP);
      SetDeadline(*connection, Clock::now() + milliseconds(limits_.idleTimeoutMs));
      Advance(*connection);  // part of a request may have come already
    }
  }

  void CloseAll() {
    while (!connections_.empty()) Close(*connections_.begin()->second);
    for (int* fd : {&listen_, &wake_, &epoll_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  const ConnectionLimits limits_;
  const int workers_;
  const size_t maxBodyBytes_;
  const Log log_;
  int listen_ = -1;
  int epoll_ = -1;
  int wake_ = -1;
  std::unique_ptr<httplib::ThreadPool> pool_;
  std::thread thread_;
  bool running_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> waitingForWorker_{0};  // requests read whole that no worker has taken yet

  // The loop's own, apart from the answered queue.
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  struct AddressUse {
    int open = 0;
    bool refusing = false;  // and said so in the log
  };
  std::map<std::string, AddressUse> perAddress_;
  std::set<std::pair<Clock::time_point, int>> deadlines_;
  int served_ = 0;
  bool acceptPaused_ = false;
  Clock::time_point acceptAgain_;

  std::mutex servedMutex_;
  std::deque<Connection*> answeredQueue_;
};

HttpFront::HttpFront(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log)
    : loop_(std::make_unique<Loop>(limits, workers, maxBodyBytes, std::move(log))) {}

HttpFront::~HttpFront() { Stop(); }

httplib::Server& HttpFront::routes() { return loop_->routes; }

int HttpFront::Start(const std::string& bind, int port, std::string* error) { return loop_->Start(bind, port, error); }

void HttpFront::Stop() { loop_->Stop(); }

}  // namespace cloud
