/*
 * Looks up text settings in the game's settings file, each call reading the file again through
 * ReadGameSettings.
 */
#include "engine/log.h"
#include "platform/game_settings.h"
#include "profile/user_manager.h"

namespace lumevard {

std::string UserManager::ReadGameSettingText(const std::filesystem::path& assetsFolder, const std::string& key) {
  std::string problem;
  const std::optional<nlohmann::json> settings = platform::ReadGameSettings(assetsFolder, &problem);
  if (settings) {
    const auto text = settings->find(key);
    // A key that is absent and one whose value is not a string are treated alike: a warning is
    // logged and the result is empty.
    if (text != settings->end() && text->is_string()) return text->get<std::string>();
    problem = "has no text \"" + key + "\"";
  }
  engine::Log::Warning("The game's setting \"" + key + "\" is not set: " + platform::kGameSettingsFile + " " + problem);
  return {};
}

std::string UserManager::ReadSovanteelUri(const std::filesystem::path& assetsFolder) {
  return ReadGameSettingText(assetsFolder, "sovanteelUri");
}

}  // namespace lumevard
