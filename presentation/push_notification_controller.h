#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "platform/push_service.h"

namespace lumevard {

// Registers the game with the push-notification service once per run of the game scene.
class PushNotificationController : public engine::Behaviour {
 public:
  static constexpr std::string_view kDefaultPushAppId = "a4d2c690-5e1b-4f3a-9d08-e62b05fa18d4";

  // Opening a notification only brings the game to the front: nothing of the game changes. The
  // service may call it from a thread of its own.
  static void HandleNotificationOpened(const platform::PushService::OpenedNotification& result);
  // The push application id of this release ("pushAppId" in the game's settings); the shipped id,
  // with a log line, when the settings give none that reads as one.
  static std::string ReadPushAppId(const std::filesystem::path& assetsFolder);

 protected:
  void Start() override;
};

}  // namespace lumevard
