/*
 * Picks a transport from the options and builds one CloudClient around it, which the database, the
 * authentication and the two sign-in providers share, so they all use one worker. An empty or
 * unreadable address does not stop construction: it yields a transport that answers with the
 * reason. The last Cloud built is also reachable through a process-wide pointer.
 */
#include "platform/cloud/cloud.h"

#include "engine/log.h"
#include "platform/cloud/cloud_client.h"

namespace platform {
namespace {

Cloud* gCurrent = nullptr;

// Without a service every request fails at once, as it would on a phone without a network.
class OfflineTransport final : public CloudTransport {
 public:
  explicit OfflineTransport(std::string reason) : reason_(std::move(reason)) {}
  CloudResponse Send(const CloudRequest&) override {
    CloudResponse response;
    // The status stays 0, which CloudFailure takes as no answer and reports with this reason.
    response.transportError = reason_;
    return response;
  }
  void Interrupt() override {}

 private:
  std::string reason_;
};

std::unique_ptr<CloudTransport> TransportFor(const CloudOptions& options) {
  if (options.serviceUrl.empty()) return std::make_unique<OfflineTransport>("the cloud is offline");
  std::string error;
  const auto address = ParseCloudUrl(options.serviceUrl, &error);
  if (!address) {
    engine::Log::Error(error);
    return std::make_unique<OfflineTransport>(error);
  }
  if (!address->secure && !address->IsLoopback())
    engine::Log::Warning("the cloud at " + options.serviceUrl + " is reached without encryption");
  return std::make_unique<HttpTransport>(*address, options.timeouts);
}

}  // namespace

Cloud::Cloud(const CloudOptions& options) : Cloud(options, TransportFor(options)) {}

Cloud::Cloud(const CloudOptions& options, std::unique_ptr<CloudTransport> transport)
    : client_(std::make_shared<CloudClient>(std::move(transport))),
      database_(client_),
      auth_(client_, options.dataDir / kSessionFileName, options.service.empty() ? options.serviceUrl : options.service),
      googleSignIn_(client_),
      facebookLogin_(client_) {
  gCurrent = this;
}

Cloud::~Cloud() {
  // Joins the worker while the members that share the client still exist.
  client_->Shutdown();
  // A newer Cloud may have taken the pointer, and then it must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

Cloud* Cloud::Current() { return gCurrent; }

}  // namespace platform
