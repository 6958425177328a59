/*
 * Builds the advertisement settings by starting from the defaults and overwriting only what the
 * game's settings file gives in valid form. Each key is checked on its own, so one bad value costs
 * a warning and its own default, not the rest of the section.
 */
#include "platform/advertising_settings.h"

#include "engine/log.h"
#include "platform/game_settings.h"

namespace platform {
namespace {

constexpr float kLongestWait = 600;  // seconds: beyond this a load or an advert is a typing error

void Complain(const std::string& what) {
  engine::Log::Warning(std::string("Advertisements: ") + kGameSettingsFile + " " + what + "; its default stays");
}

void ReadId(const nlohmann::json& section, const char* key, bool (*valid)(std::string_view), std::string& id) {
  const auto found = section.find(key);
  if (found == section.end()) return;
  // The type is tested first because get<std::string>() throws on a JSON value that is not a
  // string.
  if (!found->is_string() || !valid(found->get<std::string>())) return Complain(std::string("has a bad \"") + key + "\"");
  id = found->get<std::string>();
}

void ReadSeconds(const nlohmann::json& section, const char* key, float& seconds) {
  const auto found = section.find(key);
  if (found == section.end()) return;
  // Both ends are allowed: 0 and 600 pass, -1 and 600.5 are refused. The test uses double, before
  // the value is narrowed to float.
  if (!found->is_number() || found->get<double>() < 0 || found->get<double>() > kLongestWait)
    return Complain(std::string("has a bad \"") + key + "\"");
  seconds = found->get<float>();
}

}  // namespace

AdvertisingSettings ReadAdvertisingSettings(const std::filesystem::path& assetsFolder) {
  AdvertisingSettings settings;
  std::string problem;
  const std::optional<nlohmann::json> game = ReadGameSettings(assetsFolder, &problem);
  if (!game) {
    Complain(problem);
    return settings;
  }
  const auto section = game->find("advertisements");
  // A missing section is normal and leaves the defaults without a warning; one of the wrong type
  // is reported.
  if (section == game->end()) return settings;
  if (!section->is_object()) {
    Complain("has no object \"advertisements\"");
    return settings;
  }
  ReadId(*section, "applicationId", &AdNetwork::IsApplicationId, settings.applicationId);
  ReadId(*section, "interstitialUnitId", &AdNetwork::IsAdUnitId, settings.interstitialUnitId);
  ReadId(*section, "rewardedVideoUnitId", &AdNetwork::IsAdUnitId, settings.rewardedVideoUnitId);
  ReadSeconds(*section, "loadSeconds", settings.network.loadSeconds);
  ReadSeconds(*section, "videoSeconds", settings.network.videoSeconds);
  const auto fault = section->find("fault");
  // The parser writes to its target only for a known name, so a bad one leaves the default fault
  // standing.
  if (fault != section->end() &&
      (!fault->is_string() || !ParseAdNetworkFault(fault->get<std::string>(), &settings.network.fault)))
    Complain("has a bad \"fault\" (none, fail-to-load, fail-to-show or never-close)");
  return settings;
}

}  // namespace platform
