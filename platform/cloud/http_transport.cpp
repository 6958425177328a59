#include "platform/cloud/http_transport.h"

#include <httplib.h>

namespace platform {
namespace {

constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;
// Whether a request may go again when its connection failed under it: sending it twice does
// what sending it once does.
bool SafeToRepeat(const std::string& method) { return method == "GET" || method == "PUT" || method == "DELETE"; }

}  // namespace

HttpTransport::HttpTransport(const CloudServiceAddress& address, CloudTimeouts timeouts)
    : client_(std::make_unique<httplib::Client>(address.SchemeHostPort())), timeouts_(timeouts) {
  client_->set_connection_timeout(timeouts_.connect);
  client_->set_read_timeout(timeouts_.request);
  client_->set_write_timeout(timeouts_.request);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);  // small requests must not wait for the previous answer's ack
}

HttpTransport::~HttpTransport() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
}

// Runs while requests come; a while after the last one it ends, and the next request starts it
// again.
void HttpTransport::Watch() {
  constexpr auto kLinger = std::chrono::seconds(2);
  std::unique_lock lock(mutex_);
  while (!closing_) {
    if (!deadline_) {
      if (!wake_.wait_for(lock, kLinger, [&] { return closing_ || deadline_.has_value(); })) {
        watching_ = false;
        return;
      }
      continue;
    }
    const auto deadline = *deadline_;
    if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && deadline_ == deadline) {
      expired_ = true;
      deadline_.reset();
      client_->stop();  // the one call that is safe while another thread is in an exchange
    }
  }
}

void HttpTransport::Interrupt() {
  std::lock_guard lock(mutex_);
  interrupted_ = true;
  client_->stop();
}

CloudResponse HttpTransport::Send(const CloudRequest& request) {
  CloudResponse response;
  std::chrono::steady_clock::time_point deadline;
  {
    std::lock_guard lock(mutex_);
    if (interrupted_) {
      response.transportError = "the cloud client stopped";
      return response;
    }
    expired_ = false;
    deadline_ = deadline = std::chrono::steady_clock::now() + timeouts_.request;
    if (!watching_) {
      if (watchdog_.joinable()) watchdog_.join();  // it has let go of the lock and is ending
      watching_ = true;
      watchdog_ = std::thread([this] { Watch(); });
    }
  }
  wake_.notify_all();

  httplib::Request req;
  req.method = request.method;
  req.path = request.target;
  if (!request.body.empty() || request.method == "PUT" || request.method == "PATCH" ||
      request.method == "POST") {
    req.body = request.body;
    req.set_header("Content-Type", "application/json");
  }
  if (!request.ifMatch.empty()) req.set_header("If-Match", request.ifMatch);
  if (!request.bearerToken.empty()) req.set_header("Authorization", "Bearer " + request.bearerToken);
  bool tooLarge = false;
  req.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    if (response.body.size() + length > kMaxAnswerBytes) {
      tooLarge = true;
      return false;
    }
    response.body.append(data, length);
    return true;
  };

  httplib::Response res;
  httplib::Error error = httplib::Error::Success;
  const bool kept = connectionKept_;
  bool answered = client_->send(req, res, error);
  // A kept connection the service had closed meanwhile fails at once: the request goes again on
  // a new one.
  const bool connectionLost = error == httplib::Error::Read || error == httplib::Error::Write;
  if (!answered && kept && connectionLost && !tooLarge && SafeToRepeat(request.method)) {
    bool goAgain = false;
    {
      std::lock_guard lock(mutex_);
      goAgain = !interrupted_ && !expired_;
    }
    if (goAgain) {
      response.body.clear();
      res = {};
      answered = client_->send(req, res, error);
    }
  }
  connectionKept_ = answered;

  std::lock_guard lock(mutex_);
  deadline_.reset();
  if (interrupted_) {
    response = {};
    response.transportError = "the cloud client stopped";
  } else if (expired_ || (!answered && std::chrono::steady_clock::now() >= deadline)) {
    response = {};
    response.transportError = "the cloud did not answer in time";
  } else if (tooLarge) {
    response = {};
    response.transportError = "the cloud's answer is too large";
  } else if (!answered) {
    response = {};
    response.transportError = "the cloud cannot be reached (" + httplib::to_string(error) + ")";
  } else {
    response.status = res.status;
    response.etag = res.get_header_value("ETag");
  }
  return response;
}

}  // namespace platform
