#include "cloud/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace cloud {

// The part of a request only the front sets: where its headers are read from.
struct RequestOnLoop {
  static void Attach(HttpRequest& request, MHD_Connection* connection) { request.connection_ = connection; }
  // Copies the headers into the request, which then no longer needs its connection.
  static void Detach(HttpRequest& request) {
    MHD_get_connection_values(
        request.connection_, MHD_HEADER_KIND,
        [](void* into, MHD_ValueKind, const char* key, const char* value) {
          static_cast<HttpRequest*>(into)->headers_.emplace_back(key, value ? value : "");
          return MHD_YES;
        },
        &request);
    request.connection_ = nullptr;
  }
};

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kDrainAfterRefusal = milliseconds(2000);
constexpr const char* kHeadTooLarge = "Request Header Fields Too Large";
constexpr const char* kTimedOut = "Request Timeout";
constexpr auto kAcceptPause = milliseconds(100);  // after the process ran out of descriptors
// A loop for each open connection, up to this many; past it connections share the loops. A loop
// that answers one client is woken by it alone, and the machine keeps the two on one core; a
// loop shared by many clients is woken by all of them, and they scatter over the cores. A loop
// whose connections have closed waits for the next one. A loop holds two descriptors, so the loops
// take at most a quarter of what the process may open.
constexpr size_t kMaxLoops = 256;
constexpr size_t kDescriptorsPerLoop = 2;

size_t LoopsTheProcessAffords() {
  rlimit descriptors{};
  if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return kMaxLoops;
  return std::clamp<size_t>(descriptors.rlim_cur / 4 / kDescriptorsPerLoop, 1, kMaxLoops);
}

// A connection's memory in the library holds its head and what it reads at once, and is cleared
// after every request, so it is kept small; a head past it gets the library's own refusal (431)
// instead of ours.
constexpr size_t kReadRoom = 4 * 1024;
constexpr size_t kLeastMemory = 8 * 1024;
// After a request a loop keeps looking for the next one a moment before it sleeps: a client
// that asks again at once is answered without the loop being woken.
constexpr auto kLookOnFor = std::chrono::microseconds(100);
struct Loop;
// The loop running on this thread: the library's callbacks are told only the daemon's owner.
thread_local Loop* loopOfThisThread = nullptr;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string AddressOf(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address && address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address && address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  }
  return text;
}

int LocalPort(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

std::string ErrorJson(std::string_view message) { return "{\"error\":\"" + std::string(message) + "\"}"; }

// A refusal written straight to the socket, outside any request the library knows of.
std::string RefusalText(int status, const char* reason, std::string_view message) {
  const std::string body = ErrorJson(message);
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// What a connection is doing, for its deadline.
enum class Phase {
  IDLE,     // between requests, or before its first
  HEAD,     // its request line came, the rest of the head not yet
  BODY,
  SERVING,  // being answered: no deadline
  SENDING,  // its answer on the way out
  REFUSED,  // told why; what it still sends is read and dropped for a moment, then it closes
  CLOSING,
};

// One client connection, as the front keeps it beside the library.
struct Link {
  Loop* loop = nullptr;  // the connection's, woken when a worker has answered
  int fd = -1;  // our own copy of the socket, so that the front may refuse and close it from
                // its watch while the library still holds the connection
  std::string address;
  std::mutex mutex;      // phase and deadline
  Phase phase = Phase::IDLE;
  Clock::time_point deadline;

  void Set(Phase next, Clock::time_point until) {
    std::lock_guard lock(mutex);
    if (phase == Phase::REFUSED || phase == Phase::CLOSING) return;
    phase = next;
    deadline = until;
  }
  bool Refused() {
    std::lock_guard lock(mutex);
    return phase == Phase::REFUSED || phase == Phase::CLOSING;
  }
};

// One request on its way through the front.
struct Exchange {
  Link* link = nullptr;
  bool headRead = false;
  bool dispatched = false;  // to a worker
  bool busy = false;        // counted among the requests being answered
  HttpRequest request;
  std::optional<HttpReply> reply;  // a worker's, for the loop to send
};

// One event loop: the library's daemon, run by a thread of ours, and the connections the
// accepting thread hands it.
struct Loop {
  MHD_Daemon* daemon = nullptr;
  int wake = -1;  // an eventfd: a connection was handed over, or the loop is to stop
  std::thread thread;
  std::mutex handedMutex;
  struct Handed {
    int fd;
    sockaddr_storage address;
    socklen_t length;
    std::string peer;
  };
  std::vector<Handed> handed;
  std::atomic<bool> handedWaiting{false};
  // Open on this loop, and handed to it but not yet taken: new connections go to the loop
  // holding the fewest.
  std::atomic<int> connections{0};
  std::atomic<int> inFlight{0};
  int Holds() const { return connections.load(std::memory_order_relaxed) + inFlight.load(std::memory_order_relaxed); }
  std::atomic<bool> stop{false};
  uint64_t requests = 0;  // came to this loop; its thread's alone
};

Link* LinkOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<Link*>(info->socket_context) : nullptr;
}

}  // namespace

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  if (connection_) {
    const std::string key(name);
    const char* value = MHD_lookup_connection_value(connection_, MHD_HEADER_KIND, key.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  }
  for (const auto& [key, value] : headers_) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

class HttpFront::Loops {
 public:
  Loops(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log)
      : limits_(limits), workerCount_(std::max(1, workers)), maxBodyBytes_(maxBodyBytes), log_(std::move(log)) {}

  ~Loops() { Stop(); }

  int Start(const std::string& bind, int port, HttpRoutes routes, std::string* error) {
    routes_ = std::move(routes);
    if (!Listen(bind, port, &family_, error)) return 0;
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0 || !AddLoop()) {
      *error = "cannot start the HTTP loops";
      for (int* fd : {&listen_, &wake_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
      }
      return 0;
    }
    for (int w = 0; w < workerCount_; ++w) {
      workers_.emplace_back([this] {
        pthread_setname_np(pthread_self(), "cloud-worker");
        Work();
      });
    }
    watch_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "cloud-watch");
      Watch();
    });
    accept_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "cloud-accept");
      AcceptUntilStopped();
    });
    return LocalPort(listen_);
  }

  void Stop() {
    if (loops_.empty()) return;
    stopping_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
    accept_.join();
    ::close(listen_);
    ::close(wake_);
    listen_ = wake_ = -1;
    {
      // Connections waiting for their next request end now; those being served end when answered.
      std::lock_guard lock(linksMutex_);
      for (Link* link : links_) {
        std::lock_guard linkLock(link->mutex);
        if (link->phase != Phase::SERVING && link->phase != Phase::SENDING) CloseLink(*link);
      }
    }
    {
      std::unique_lock lock(busyMutex_);
      busyDone_.wait_for(lock, milliseconds(limits_.writeTimeoutMs) + std::chrono::seconds(60),
                         [this] { return busy_ == 0; });
    }
    {
      std::lock_guard lock(queueMutex_);
      workersStop_ = true;
    }
    queueChanged_.notify_all();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    {
      std::lock_guard lock(watchMutex_);
      watchStop_ = true;
    }
    watchWake_.notify_all();
    watch_.join();
    for (auto& loop : loops_) {
      loop->stop = true;
      Wake(*loop);
      loop->thread.join();
      MHD_stop_daemon(loop->daemon);
      ::close(loop->wake);
    }
    loops_.clear();
  }

 private:
  bool Listen(const std::string& bind, int port, int* family, std::string* error) {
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
        *family = at->ai_family;
        break;
      }
      ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listen_ < 0) *error = "cannot listen on " + bind + ":" + service + ": " + std::strerror(errno);
    return listen_ >= 0;
  }

  // Starts one more loop; false when the library or the system could not.
  bool AddLoop() {
    auto loop = std::make_unique<Loop>();
    loop->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (loop->wake < 0) return false;
    const size_t memory = std::max(limits_.maxHeadBytes + kReadRoom, kLeastMemory);
    loop->daemon = MHD_start_daemon(
        MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_NO_LISTEN_SOCKET | (family_ == AF_INET6 ? MHD_USE_IPv6 : 0),
        0, nullptr, nullptr, &OnRequest, this,                  //
        MHD_OPTION_CONNECTION_TIMEOUT, 0u,                      // the watch keeps time
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, memory,             //
        MHD_OPTION_NOTIFY_CONNECTION, &OnConnection, this,      //
        MHD_OPTION_URI_LOG_CALLBACK, &OnRequestLine, this,      //
        MHD_OPTION_NOTIFY_COMPLETED, &OnCompleted, this,        //
        MHD_OPTION_END);
    if (!loop->daemon) {
      ::close(loop->wake);
      return false;
    }
    try {
      loop->thread = std::thread([this, at = loop.get()] {
        pthread_setname_np(pthread_self(), "cloud-loop");
        Run(*at);
      });
    } catch (const std::system_error&) {
      MHD_stop_daemon(loop->daemon);
      ::close(loop->wake);
      return false;
    }
    loops_.push_back(std::move(loop));
    return true;
  }

  // The loop a new connection goes to: an idle one, else a new one while there may be more,
  // else the one holding the fewest.
  Loop& LoopForNewConnection() {
    Loop* fewest = std::min_element(loops_.begin(), loops_.end(), [](const auto& a, const auto& b) {
                     return a->Holds() < b->Holds();
                   })->get();
    if (fewest->Holds() > 0 && loops_.size() < maxLoops_ && AddLoop()) return *loops_.back();
    return *fewest;
  }

  void Note(std::string_view line) const {
    if (log_) log_(line);
  }

  // Takes each new connection: an address over its bound of open connections is told so and
  // closed, the others go to the loops.
  void AcceptUntilStopped() {
    while (!stopping_) {
      pollfd watched[2] = {{listen_, POLLIN, 0}, {wake_, POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
      if (stopping_) return;
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      const int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: let the waiting clients wait in the backlog a moment.
          Note("front: out of descriptors; not accepting for a moment");
          std::this_thread::sleep_for(kAcceptPause);
        }
        continue;
      }
      const std::string peer = AddressOf(reinterpret_cast<const sockaddr*>(&address));
      if (!Admitted(peer)) {
        const std::string refusal = RefusalText(503, "Service Unavailable", "too many connections from one address");
        [[maybe_unused]] const ssize_t sent = ::send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
        ::close(fd);
        continue;
      }
      Loop& loop = LoopForNewConnection();
      ++loop.inFlight;
      {
        std::lock_guard lock(loop.handedMutex);
        loop.handed.push_back({fd, address, length, peer});
      }
      loop.handedWaiting = true;
      Wake(loop);
    }
  }

  static void Wake(Loop& loop) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(loop.wake, &one, sizeof one);
  }

  // Runs one loop until it is stopped: sleeps until the library has work, and after a request
  // looks on for the next a moment first.
  void Run(Loop& loop) {
    const MHD_DaemonInfo* info = MHD_get_daemon_info(loop.daemon, MHD_DAEMON_INFO_EPOLL_FD);
    pollfd watched[2] = {{info ? info->epoll_fd : -1, POLLIN, 0}, {loop.wake, POLLIN, 0}};
    loopOfThisThread = &loop;
    auto lastRequest = Clock::now() - kLookOnFor;
    uint64_t requests = loop.requests;
    while (!loop.stop) {
      if (loop.handedWaiting.exchange(false)) AddHanded(loop);
      MHD_run(loop.daemon);
      if (loop.requests != requests) {
        requests = loop.requests;
        lastRequest = Clock::now();
        continue;
      }
      MHD_UNSIGNED_LONG_LONG libraryMs = 0;
      int sleepMs = -1;
      if (MHD_get_timeout(loop.daemon, &libraryMs) == MHD_YES) {
        sleepMs = static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(libraryMs, 1000));
      }
      const bool lookingOn = openConnections_.load(std::memory_order_relaxed) <= lookOnWhileAtMost_ &&
                             Clock::now() - lastRequest < kLookOnFor;
      if (sleepMs == 0 || lookingOn) continue;
      if (::poll(watched, 2, sleepMs) < 0) {
        if (errno != EINTR) std::this_thread::sleep_for(milliseconds(1));  // out of memory for the poll: try again soon
      } else if (watched[1].revents & POLLIN) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = ::read(loop.wake, &count, sizeof count);
      }
    }
    AddHanded(loop);  // the library closes them as it stops
  }

  void AddHanded(Loop& loop) {
    std::vector<Loop::Handed> handed;
    {
      std::lock_guard lock(loop.handedMutex);
      handed.swap(loop.handed);
    }
    for (Loop::Handed& each : handed) {
      if (MHD_add_connection(loop.daemon, each.fd, reinterpret_cast<const sockaddr*>(&each.address), each.length) !=
          MHD_YES) {
        Released(each.peer);  // the library has closed it
      }
      --loop.inFlight;
    }
  }

  // Counts a new connection of the address, unless it holds as many as it may.
  bool Admitted(const std::string& address) {
    std::lock_guard lock(linksMutex_);
    AddressUse& use = perAddress_[address];
    if (use.open < limits_.connectionsPerAddress) {
      ++use.open;
      return true;
    }
    if (!use.refusing) {
      Note("front: " + address + " holds " + std::to_string(use.open) + " connections already; more are refused");
      use.refusing = true;
    }
    if (use.open == 0) perAddress_.erase(address);
    return false;
  }

  void Released(const std::string& address) {
    std::lock_guard lock(linksMutex_);
    const auto use = perAddress_.find(address);
    if (use == perAddress_.end()) return;
    use->second.refusing = false;
    if (--use->second.open <= 0) perAddress_.erase(use);
  }

  static void OnConnection(void* self, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
    auto& loops = *static_cast<Loops*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      *context = loops.Opened(connection);
    } else if (*context) {
      loops.Closed(static_cast<Link*>(*context));
      *context = nullptr;
    }
  }

  Link* Opened(MHD_Connection* connection) {
    ++openConnections_;
    auto link = std::make_unique<Link>();
    link->loop = loopOfThisThread;
    ++link->loop->connections;
    const int fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
    link->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    link->address = AddressOf(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr);
    link->deadline = Clock::now() + milliseconds(limits_.idleTimeoutMs);
    std::lock_guard lock(linksMutex_);
    links_.insert(link.get());
    return link.release();
  }

  void Closed(Link* link) {
    --openConnections_;
    --link->loop->connections;
    {
      std::lock_guard lock(linksMutex_);
      links_.erase(link);
    }
    Released(link->address);
    if (link->fd >= 0) ::close(link->fd);
    delete link;
  }

  // The request line has come: the rest of the head has its time from now.
  static void* OnRequestLine(void* self, const char*, MHD_Connection* connection) {
    auto& loops = *static_cast<Loops*>(self);
    auto* exchange = new Exchange;
    ++loopOfThisThread->requests;
    exchange->link = LinkOf(connection);
    if (exchange->link) exchange->link->Set(Phase::HEAD, Clock::now() + milliseconds(loops.limits_.headerTimeoutMs));
    return exchange;
  }

  static void OnCompleted(void* self, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    auto& loops = *static_cast<Loops*>(self);
    auto* exchange = static_cast<Exchange*>(*context);
    *context = nullptr;
    if (!exchange) return;
    if (exchange->link) exchange->link->Set(Phase::IDLE, Clock::now() + milliseconds(loops.limits_.idleTimeoutMs));
    if (exchange->busy) {
      std::lock_guard lock(loops.busyMutex_);
      if (--loops.busy_ == 0) loops.busyDone_.notify_all();
    }
    delete exchange;
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* upload, size_t* uploadSize, void** context) {
    auto& loops = *static_cast<Loops*>(self);
    auto* exchange = static_cast<Exchange*>(*context);
    if (!exchange || !exchange->link) return MHD_NO;
    Link& link = *exchange->link;
    if (link.Refused()) {
      // What a refused client still sends is read and dropped; the connection ends after it.
      if (*uploadSize == 0) return MHD_NO;
      *uploadSize = 0;
      return MHD_YES;
    }
    if (loops.stopping_) return MHD_NO;
    if (!exchange->headRead) {
      exchange->headRead = true;
      return loops.HeadRead(connection, *exchange);
    }
    if (*uploadSize > 0) {
      exchange->request.body.append(upload, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    if (exchange->reply) return loops.Send(connection, link, std::move(*exchange->reply));
    if (exchange->dispatched) return MHD_YES;
    link.Set(Phase::SERVING, {});
    HttpRequest& request = exchange->request;
    request.method = method;
    request.path = url;
    request.remoteAddress = link.address;
    MHD_get_connection_values(
        connection, MHD_GET_ARGUMENT_KIND,
        [](void* into, MHD_ValueKind, const char* key, const char* value) {
          static_cast<HttpRequest*>(into)->query.emplace(key, value ? value : "");
          return MHD_YES;
        },
        &request);
    RequestOnLoop::Attach(request, connection);
    if (std::optional<HttpReply> reply = loops.routes_.fromMemory(request)) {
      return loops.Send(connection, link, std::move(*reply));
    }
    exchange->busy = true;
    {
      std::lock_guard lock(loops.busyMutex_);
      ++loops.busy_;
    }
    if (loops.AnswerOnLoop(*link.loop)) {
      HttpReply reply = loops.routes_.answer(request);
      --loops.answering_;
      return loops.Send(connection, link, std::move(reply));
    }
    RequestOnLoop::Detach(request);
    exchange->dispatched = true;
    MHD_suspend_connection(connection);
    loops.Dispatch(connection, exchange);
    return MHD_YES;
  }

  // The head is whole: bounded in size and count, a body only with a length and within bounds.
  MHD_Result HeadRead(MHD_Connection* connection, Exchange& exchange) {
    const int headers = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
    const MHD_ConnectionInfo* size = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    if (headers > static_cast<int>(limits_.maxHeaders)) {
      return Refuse(exchange, 431, kHeadTooLarge, "too many headers");
    }
    if (size && size->header_size > limits_.maxHeadBytes) {
      return Refuse(exchange, 431, kHeadTooLarge, "the request's head is too large");
    }
    if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
      return Refuse(exchange, 411, "Length Required", "a body needs a Content-Length");
    }
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    const size_t bodyBytes = length ? std::strtoull(length, nullptr, 10) : 0;
    if (bodyBytes > maxBodyBytes_) return Refuse(exchange, 400, "Bad Request", "body over 1 MiB");
    if (bodyBytes > 0) {
      exchange.request.body.reserve(bodyBytes);
      exchange.link->Set(Phase::BODY, Clock::now() + milliseconds(limits_.bodyTimeoutMs));
    } else {
      exchange.link->Set(Phase::SERVING, {});
    }
    return MHD_YES;
  }

  // Tells the client why on the socket itself, so that the body it may still send is read and
  // dropped before the connection ends: a connection closed on unread data would lose the answer.
  MHD_Result Refuse(Exchange& exchange, int status, const char* reason, const char* message) {
    Link& link = *exchange.link;
    std::lock_guard lock(link.mutex);
    RefuseLink(link, Clock::now(), status, reason, message);
    return MHD_YES;
  }

  MHD_Result Send(MHD_Connection* connection, Link& link, HttpReply reply) {
    auto* body = new std::string(std::move(reply.body));
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        body->size(), body->data(), [](void* text) { delete static_cast<std::string*>(text); }, body);
    if (!response) {
      delete body;
      return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    if (!reply.etag.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_ETAG, reply.etag.c_str());
    link.Set(Phase::SENDING, Clock::now() + milliseconds(limits_.writeTimeoutMs));
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
  }

  // A loop that serves one connection alone answers it itself, while fewer requests are being
  // answered than there are workers: handing the request to a worker and back would cost two
  // wake-ups, and no other client waits on this loop meanwhile.
  bool AnswerOnLoop(const Loop& loop) {
    if (loop.Holds() != 1) return false;
    if (answering_.fetch_add(1) < workerCount_) return true;
    --answering_;
    return false;
  }

  void Dispatch(MHD_Connection* connection, Exchange* exchange) {
    {
      std::lock_guard lock(queueMutex_);
      queue_.emplace_back(connection, exchange);
    }
    queueChanged_.notify_one();
  }

  // A worker answers a request that needs the store, then hands it back to its loop.
  void Work() {
    while (true) {
      std::pair<MHD_Connection*, Exchange*> job;
      {
        std::unique_lock lock(queueMutex_);
        queueChanged_.wait(lock, [this] { return workersStop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        job = queue_.front();
        queue_.pop_front();
      }
      auto [connection, exchange] = job;
      ++answering_;
      exchange->reply = routes_.answer(exchange->request);
      --answering_;
      Loop& loop = *exchange->link->loop;
      MHD_resume_connection(connection);
      Wake(loop);
    }
  }

  // Keeps every connection's deadline: a head or body too slow hears 408, an idle connection or
  // an answer the client does not take in time is closed.
  void Watch() {
    const auto tick = milliseconds(std::clamp(
        std::min({limits_.idleTimeoutMs, limits_.headerTimeoutMs, limits_.bodyTimeoutMs, limits_.writeTimeoutMs}) / 8,
        5, 250));
    std::unique_lock watchLock(watchMutex_);
    while (!watchWake_.wait_for(watchLock, tick, [this] { return watchStop_; })) {
      const auto now = Clock::now();
      std::lock_guard lock(linksMutex_);
      for (Link* link : links_) {
        std::lock_guard linkLock(link->mutex);
        if (link->phase == Phase::SERVING || link->phase == Phase::CLOSING || link->deadline > now) continue;
        if (link->phase == Phase::HEAD) {
          RefuseLink(*link, now, 408, kTimedOut, "the request's head took too long");
        } else if (link->phase == Phase::BODY) {
          RefuseLink(*link, now, 408, kTimedOut, "the request's body took too long");
        } else {
          CloseLink(*link);  // idle, slow to take its answer, or refused long enough ago
        }
      }
    }
  }

  void RefuseLink(Link& link, Clock::time_point now, int status, const char* reason, const char* message) {
    Note(link.address + " " + std::to_string(status) + " " + message);
    const std::string refusal = RefusalText(status, reason, message);
    [[maybe_unused]] const ssize_t sent = ::send(link.fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
    ::shutdown(link.fd, SHUT_WR);
    link.phase = Phase::REFUSED;
    link.deadline = now + kDrainAfterRefusal;
  }

  // The library sees the connection end and closes it.
  static void CloseLink(Link& link) {
    ::shutdown(link.fd, SHUT_RDWR);
    link.phase = Phase::CLOSING;
  }

  const ConnectionLimits limits_;
  const int workerCount_;
  const size_t maxBodyBytes_;
  const Log log_;
  HttpRoutes routes_;
  int listen_ = -1;
  int family_ = AF_INET;
  int wake_ = -1;  // tells the accepting thread to stop
  std::vector<std::unique_ptr<Loop>> loops_;  // grown by the accepting thread alone while it runs
  const size_t maxLoops_ = LoopsTheProcessAffords();
  std::thread accept_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> openConnections_{0};
  // Loops look on for the next request only while few connections are open: each loop then
  // holds a core, and with many clients the cores are theirs.
  const int lookOnWhileAtMost_ = static_cast<int>(std::thread::hardware_concurrency() * 2 / 3);

  std::mutex linksMutex_;  // the links and the addresses' counts
  std::unordered_set<Link*> links_;
  struct AddressUse {
    int open = 0;
    bool refusing = false;  // and said so in the log
  };
  std::unordered_map<std::string, AddressUse> perAddress_;

  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::deque<std::pair<MHD_Connection*, Exchange*>> queue_;
  bool workersStop_ = false;
  std::vector<std::thread> workers_;

  std::mutex busyMutex_;
  std::condition_variable busyDone_;
  int busy_ = 0;  // requests answered by workers or loops, and not yet sent
  std::atomic<int> answering_{0};  // requests a worker or a loop is answering now

  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool watchStop_ = false;
  std::thread watch_;
};

HttpFront::HttpFront(ConnectionLimits limits, int workers, size_t maxBodyBytes, Log log)
    : loops_(std::make_unique<Loops>(limits, workers, maxBodyBytes, std::move(log))) {}

HttpFront::~HttpFront() { Stop(); }

int HttpFront::Start(const std::string& bind, int port, HttpRoutes routes, std::string* error) {
  return loops_->Start(bind, port, std::move(routes), error);
}

void HttpFront::Stop() { loops_->Stop(); }

}  // namespace cloud
