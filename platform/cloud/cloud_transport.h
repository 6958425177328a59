#pragma once
#include <string>

namespace platform {

// One HTTP exchange with the cloud service. `target` is the path with its query string.
struct CloudRequest {
  std::string method;
  std::string target;
  std::string body;
  std::string ifMatch;      // conditional write: the ETag the node must still have
  std::string bearerToken;  // the signed-in account's id token; never logged
};

struct CloudResponse {
  int status = 0;  // 0: no answer at all (offline, refused, timed out, interrupted)
  std::string body;
  std::string etag;
  std::string transportError;  // why there was no answer
};

// How the client reaches the service. Send blocks the worker until an answer or a failure and
// never longer than the transport's own time limits.
class CloudTransport {
 public:
  virtual ~CloudTransport() = default;
  virtual CloudResponse Send(const CloudRequest& request) = 0;
  // From another thread: ends a Send in progress and every later one at once.
  virtual void Interrupt() = 0;
};

}  // namespace platform
