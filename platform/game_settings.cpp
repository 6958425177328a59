/*
 * Loads the settings file whole and accepts it only if its top level is a JSON object; `problem`
 * must not be null, as failures write to it unchecked.
 */
#include "platform/game_settings.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<nlohmann::json> ReadGameSettings(const std::filesystem::path& assetsFolder, std::string* problem) {
  std::ifstream in(assetsFolder / kGameSettingsFile, std::ios::binary);
  if (!in) {
    *problem = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Broken JSON gives a discarded value here, not an exception.
  nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    *problem = "is not a JSON object";
    return std::nullopt;
  }
  return settings;
}

}  // namespace platform
