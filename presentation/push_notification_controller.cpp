/*
 * Sets up the push service when the component starts: it reads an application id from the settings
 * in the assets folder, falls back to the shipped id, and passes the result to the service. The
 * open handler is registered between StartInit and EndInit, and the display mode for a game in
 * focus is set last.
 */
#include "presentation/push_notification_controller.h"

#include <cctype>

#include "engine/assets_path.h"
#include "engine/log.h"
#include "platform/game_settings.h"

namespace lumevard {
namespace {

// 8-4-4-4-12 hexadecimal digits.
bool IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast is needed because std::isxdigit is undefined for negative values, which a plain
    // char above 127 can have.
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string ShippedId(const std::string& why) {
  engine::Log::Warning(std::string("Push notifications: ") + platform::kGameSettingsFile + " " + why +
                       "; the shipped application id is used");
  return std::string(PushNotificationController::kDefaultPushAppId);
}

}  // namespace

void PushNotificationController::HandleNotificationOpened(const platform::PushService::OpenedNotification&) {}

std::string PushNotificationController::ReadPushAppId(const std::filesystem::path& assetsFolder) {
  std::string problem;
  const std::optional<nlohmann::json> settings = platform::ReadGameSettings(assetsFolder, &problem);
  if (!settings) return ShippedId(problem);
  const auto id = settings->find("pushAppId");
  // The type is tested before the text is read, since get_ref throws on a value that is not a
  // string.
  if (id == settings->end() || !id->is_string() || !IsUuid(id->get_ref<const std::string&>()))
    return ShippedId("has no \"pushAppId\" of 36 characters");
  return id->get<std::string>();
}

void PushNotificationController::Start() {
  using platform::PushService;
  PushService::StartInit(ReadPushAppId(engine::AssetsFolder()));
  PushService::HandleNotificationOpened(&PushNotificationController::HandleNotificationOpened);
  PushService::EndInit();
  PushService::SetInFocusDisplaying(PushService::InFocusDisplay::NOTIFICATION);
}

}  // namespace lumevard
