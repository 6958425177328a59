/*
 * Runs queued jobs one at a time on a worker thread and sends their requests through the
 * transport, with the player's id token where asked. The mutex guards the queue, the stop flag,
 * the tokens, the generation and the handler, but is not held during an exchange or a job, so
 * callers on other threads do not wait for the network. A refresh therefore works on copied tokens
 * and compares generations before it stores anything. Shutdown is final: jobs queued later are
 * dropped.
 */
#include "platform/cloud/cloud_client.h"

#include <utility>

#include "engine/log.h"

namespace platform {
namespace {

// An id token is renewed this long before it expires, so it does not run out in flight.
constexpr std::chrono::seconds kRefreshMargin{60};

}  // namespace

CloudClient::CloudClient(std::unique_ptr<CloudTransport> transport) : transport_(std::move(transport)) {
  worker_ = std::thread([this] { Work(); });
}

CloudClient::~CloudClient() { Shutdown(); }

void CloudClient::Enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // the job dies here, and with it its answer: cancelled
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CloudClient::Shutdown() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  // The worker may be blocked in Send, and the join below would have to wait for it.
  transport_->Interrupt();
  if (worker_.joinable()) worker_.join();
  // Waiting jobs die here, outside the lock, because destroying one can run the code that delivers
  // its cancelled answer.
  dropped.clear();
}

void CloudClient::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // An exception that left the thread function would terminate the process, so it is logged and
    // the loop goes on.
    try {
      job(*this);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("cloud request failed: ") + e.what());
    }
  }
}

bool CloudClient::stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void CloudClient::SetSession(std::string refreshToken, std::string idToken, std::chrono::seconds expiresIn) {
  std::lock_guard lock(mutex_);
  // Marks a refresh still in flight as belonging to an older session, so its result is not stored
  // over these tokens.
  ++generation_;
  tokens_.refreshToken = std::move(refreshToken);
  tokens_.idToken = std::move(idToken);
  tokens_.idTokenExpiry = std::chrono::steady_clock::now() + expiresIn;
}

void CloudClient::ClearSession() {
  std::lock_guard lock(mutex_);
  ++generation_;
  tokens_ = {};
}

void CloudClient::SetSessionEndedHandler(SessionEndedHandler handler) {
  std::lock_guard lock(mutex_);
  sessionEnded_ = std::move(handler);
}

std::optional<std::pair<uint64_t, CloudSessionTokens>> CloudClient::session() const {
  std::lock_guard lock(mutex_);
  if (tokens_.refreshToken.empty()) return std::nullopt;
  return std::make_pair(generation_, tokens_);
}

CloudResponse CloudClient::Send(const CloudRequest& request) { return transport_->Send(request); }

// Sends the refresh token without holding the lock, then stores the new id token only if the
// generation is still the one passed in. RENEWED can therefore also mean that the session changed
// meanwhile, so callers must read session() again.
CloudClient::Renewal CloudClient::Refresh(uint64_t generation, const std::string& refreshToken,
                                          CloudResponse* failure) {
  const CloudRequest request{"POST", "/auth/refresh", CloudValue{{"refreshToken", refreshToken}}.dump()};
  const CloudResponse response = Send(request);
  if (response.status == 401 || response.status == 403) {
    SessionEndedHandler ended;
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return Renewal::RENEWED;  // signed out or in again meanwhile
      ++generation_;
      tokens_ = {};
      // Copied so that it can be called after the lock is released; a handler that uses the client
      // would otherwise deadlock.
      ended = sessionEnded_;
    }
    engine::Log::Warning("the cloud no longer knows the saved sign-in; playing as a guest");
    if (ended) ended(refreshToken);
    return Renewal::ENDED;
  }
  *failure = response;
  // Other failures, such as a 500 or no answer, leave the tokens in place, so a later request can
  // try again.
  if (CloudFailure(response)) return Renewal::FAILED;
  std::string error;
  const auto body = ParseCloudBody(response.body, &error);
  const CloudValue* idToken = body ? FindMember(*body, "idToken") : nullptr;
  if (!idToken || !idToken->is_string() || idToken->get_ref<const std::string&>().empty()) {
    // CloudFailure would read the 200 as success, so the status goes back to 0 to make this a
    // failure.
    failure->status = 0;
    failure->transportError = "the cloud's sign-in renewal makes no sense";
    return Renewal::FAILED;
  }
  const CloudValue* expiresIn = FindMember(*body, "expiresIn");
  const int64_t seconds = expiresIn ? TryValueAsInt64(*expiresIn).value_or(3600) : 3600;
  std::lock_guard lock(mutex_);
  if (generation == generation_) {
    tokens_.idToken = idToken->get<std::string>();
    tokens_.idTokenExpiry = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  }
  return Renewal::RENEWED;
}

CloudResponse CloudClient::SendAsPlayer(CloudRequest request) {
  const auto current = session();
  if (!current) return Send(request);  // a guest
  const auto& [generation, tokens] = *current;
  // A token with a lifetime of 3600 seconds counts as stale from second 3540 on.
  const bool stale =
      tokens.idToken.empty() || std::chrono::steady_clock::now() + kRefreshMargin >= tokens.idTokenExpiry;
  CloudResponse failure;
  if (stale && Refresh(generation, tokens.refreshToken, &failure) == Renewal::FAILED) return failure;
  // The refresh may have replaced the token or ended the session; if it ended, the request goes
  // out with an empty token.
  auto renewed = session();
  request.bearerToken = renewed ? renewed->second.idToken : "";
  CloudResponse response = Send(request);
  // A token renewed just above is not renewed again: if it too gets a 401, that answer stands.
  if (response.status != 401 || stale || !renewed) return response;
  // The service says the token expired before our clock did: renew once and try again.
  if (Refresh(renewed->first, renewed->second.refreshToken, &failure) == Renewal::FAILED) return response;
  renewed = session();
  request.bearerToken = renewed ? renewed->second.idToken : "";
  return Send(request);
}

std::optional<std::string> CloudFailure(const CloudResponse& response) {
  if (response.status == 0)
    return response.transportError.empty() ? "the cloud did not answer" : response.transportError;
  if (response.status == 200) return std::nullopt;
  std::string reason;
  std::string ignored;
  if (const auto body = ParseCloudBody(response.body, &ignored)) {
    if (const CloudValue* error = FindMember(*body, "error"); error && error->is_string())
      reason = error->get<std::string>();
  }
  switch (response.status) {
    case 401: return "not signed in, or the sign-in has expired" + (reason.empty() ? "" : ": " + reason);
    case 403: return "the cloud refused the request" + (reason.empty() ? "" : ": " + reason);
    case 412: return "the node changed meanwhile";
    default:
      return "the cloud answered " + std::to_string(response.status) + (reason.empty() ? "" : ": " + reason);
  }
}

std::optional<CloudValue> ParseCloudBody(const std::string& body, std::string* error) {
  // The false turns exceptions off, so bad text gives a discarded value instead of a throw.
  CloudValue value = CloudValue::parse(body, nullptr, false);
  if (value.is_discarded()) {
    if (error) *error = "the cloud's answer is not JSON";
    return std::nullopt;
  }
  return value;
}

}  // namespace platform
