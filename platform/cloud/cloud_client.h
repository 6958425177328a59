#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/cloud_transport.h"
#include "platform/cloud/cloud_value.h"

namespace platform {

// The tokens of the signed-in account, as the worker uses them.
struct CloudSessionTokens {
  std::string refreshToken;
  std::string idToken;
  std::chrono::steady_clock::time_point idTokenExpiry;
};

// The client's worker: one thread that runs the cloud requests in the order they were made, so
// that two writes to one node land in the order the game gave them. It holds the session's
// tokens, refreshing the id token when it runs out.
class CloudClient {
 public:
  using Job = std::function<void(CloudClient&)>;
  // Told on the worker when the service refuses the refresh token: the session is over.
  using SessionEndedHandler = std::function<void(const std::string& refreshToken)>;

  explicit CloudClient(std::unique_ptr<CloudTransport> transport);
  CloudClient(const CloudClient&) = delete;
  CloudClient& operator=(const CloudClient&) = delete;
  ~CloudClient();

  // Queues a job. After Shutdown the job is dropped, which cancels the requests it holds.
  void Enqueue(Job job);
  // Interrupts the exchange in progress, drops what waits and joins the worker.
  void Shutdown();

  void SetSession(std::string refreshToken, std::string idToken, std::chrono::seconds expiresIn);
  void ClearSession();
  void SetSessionEndedHandler(SessionEndedHandler handler);

  // On the worker, from a job:
  bool stopping() const;
  CloudResponse Send(const CloudRequest& request);
  // Carries the signed-in account's id token, fetching a fresh one first when it ran out and
  // once more when the service says it has expired.
  CloudResponse SendAsPlayer(CloudRequest request);

 private:
  void Work();
  enum class Renewal { RENEWED, ENDED, FAILED };
  // Fetches a new id token for the session of that generation. ENDED: the service refused the
  // refresh token and the session is over; FAILED: no new token now, *failure says why.
  Renewal Refresh(uint64_t generation, const std::string& refreshToken, CloudResponse* failure);
  std::optional<std::pair<uint64_t, CloudSessionTokens>> session() const;

  std::unique_ptr<CloudTransport> transport_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  CloudSessionTokens tokens_;
  uint64_t generation_ = 0;  // changes with every sign-in and sign-out
  SessionEndedHandler sessionEnded_;
  std::thread worker_;
};

// What went wrong with an answer, or nothing when its status is 200.
std::optional<std::string> CloudFailure(const CloudResponse& response);
// Reads an answer's JSON body; nothing (and *error) when it is not JSON.
std::optional<CloudValue> ParseCloudBody(const std::string& body, std::string* error);

}  // namespace platform
