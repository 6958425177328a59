#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/cloud/cloud_transport.h"
#include "platform/cloud/cloud_url.h"

namespace httplib {
class Client;
}

namespace platform {

struct CloudTimeouts {
  std::chrono::milliseconds connect{2000};
  std::chrono::milliseconds request{8000};  // the whole exchange, however slowly it trickles
};

// The cloud over HTTP. A watchdog cuts any exchange that outlasts the request time limit, so a
// service that answers late, or byte by byte, gives a failure instead of a hang.
class HttpTransport final : public CloudTransport {
 public:
  HttpTransport(const CloudServiceAddress& address, CloudTimeouts timeouts);
  ~HttpTransport() override;
  CloudResponse Send(const CloudRequest& request) override;
  void Interrupt() override;

 private:
  void Watch();

  std::unique_ptr<httplib::Client> client_;
  CloudTimeouts timeouts_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool expired_ = false;
  bool interrupted_ = false;
  bool closing_ = false;
  bool watching_ = false;  // the watchdog runs
  std::thread watchdog_;
  // The last exchange was answered, so its connection may still be open. Send's alone.
  bool connectionKept_ = false;
};

}  // namespace platform
