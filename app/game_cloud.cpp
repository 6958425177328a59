#include "app/game_cloud.h"

#include "cloud/service.h"
#include "engine/assets_path.h"
#include "engine/log.h"

namespace lumevard {

GameCloud::GameCloud(const std::string& cloudUrl, const std::filesystem::path& dataFolder) {
  platform::CloudOptions options;
  options.dataDir = dataFolder;
  options.serviceUrl = cloudUrl;
  if (cloudUrl.empty()) {
    cloud::ServiceOptions own;
    own.dataDir = dataFolder / kEmbeddedFolder;
    own.seedDir = engine::AssetsFolder() / "cloud";
    own.threads = 1;  // one player, whose client asks one thing at a time
    own.log = [](std::string_view line) { engine::Log::Debug(line); };
    service_ = std::make_unique<cloud::Service>();
    std::string error;
    if (const int port = service_->Start(own, &error)) {
      options.serviceUrl = "http://127.0.0.1:" + std::to_string(port);
      options.service = "embedded";  // its port changes from run to run, its accounts do not
    } else {
      engine::Log::Error("the game's cloud did not start (" + error + "); playing offline");
      service_.reset();
    }
  }
  cloud_ = std::make_unique<platform::Cloud>(options);
}

// The client goes first: it lets go of its connection, which the stopping service waits for.
GameCloud::~GameCloud() {
  cloud_.reset();
  if (service_) service_->Stop();
}

int GameCloud::embeddedPort() const { return service_ ? service_->port() : 0; }

}  // namespace lumevard
