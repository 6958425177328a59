#include "engine/log.h"
#include "platform/game_settings.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

std::string NoMakerPage(const std::string& why) {
  engine::Log::Warning(std::string("The maker's web page is not set: ") + platform::kGameSettingsFile + " " + why);
  return {};
}

}  // namespace

std::string UserManager::ReadSovanteelUri(const std::filesystem::path& assetsFolder) {
  std::string problem;
  const std::optional<nlohmann::json> settings = platform::ReadGameSettings(assetsFolder, &problem);
  if (!settings) return NoMakerPage(problem);
  const auto uri = settings->find("sovanteelUri");
  if (uri == settings->end() || !uri->is_string()) return NoMakerPage("has no text \"sovanteelUri\"");
  return uri->get<std::string>();
}

}  // namespace lumevard
