#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

constexpr const char* kGameSettingsFile = "game_settings.json";

std::string NoMakerPage(const std::string& why) {
  engine::Log::Warning(std::string("The maker's web page is not set: ") + kGameSettingsFile + " " + why);
  return {};
}

}  // namespace

std::string UserManager::ReadSovanteelUri(const std::filesystem::path& assetsFolder) {
  std::ifstream in(assetsFolder / kGameSettingsFile, std::ios::binary);
  if (!in) return NoMakerPage("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) return NoMakerPage("is not a JSON object");
  const auto uri = settings.find("sovanteelUri");
  if (uri == settings.end() || !uri->is_string()) return NoMakerPage("has no text \"sovanteelUri\"");
  return uri->get<std::string>();
}

}  // namespace lumevard
