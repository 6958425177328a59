#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/cloud.h"

namespace cloud {
class Service;
}

namespace lumevard {

// The cloud the game talks to, for as long as this lives: the service named by --cloud, or one
// started inside the game on a free loopback port with its store in the data folder. When neither
// can be had the game plays on as a guest would, every cloud answer a failure.
class GameCloud {
 public:
  GameCloud(const std::string& cloudUrl, const std::filesystem::path& dataFolder);
  GameCloud(const GameCloud&) = delete;
  GameCloud& operator=(const GameCloud&) = delete;
  ~GameCloud();

  platform::Cloud& cloud() { return *cloud_; }
  int embeddedPort() const;  // 0 when the service is not the game's own

  static constexpr const char* kEmbeddedFolder = "cloud";

 private:
  std::unique_ptr<cloud::Service> service_;
  std::unique_ptr<platform::Cloud> cloud_;
};

}  // namespace lumevard
