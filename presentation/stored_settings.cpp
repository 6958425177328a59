/*
 * Turns stored preferences into settings held in range, and settings back into text. Bad input
 * never fails the whole read: a malformed text or part logs a warning and leaves the value passed
 * in.
 */
#include "presentation/stored_settings.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/string_split.h"

namespace lumevard {

namespace {

constexpr std::size_t kSettingsParts = 3;

// A decimal integer and nothing else.
std::optional<int> ReadDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // "12x" stops before the end, and empty text, a leading space or plus sign, or a number too
  // large for int gives an error; all are refused.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// Works on its own copy of `current`. For example, "1|x|7" over 1, 1, 0 gives 1, 1, 1: the x keeps
// the sound setting and 7 is clamped.
DeviceSettings ReadSettingsText(std::string_view stored, DeviceSettings current) {
  const auto parts = engine::SplitString(stored, '|');
  if (parts.size() != kSettingsParts) {
    engine::Log::Warning("Stored settings >" + std::string(stored) + "< are not three values; kept as they were");
    return current;
  }
  int* fields[kSettingsParts] = {&current.musicOn, &current.sfxOn, &current.playmode};
  for (std::size_t i = 0; i < kSettingsParts; ++i) {
    if (const std::optional<int> value = ReadDecimal(parts[i])) {
      *fields[i] = std::clamp(*value, 0, 1);
    } else {
      engine::Log::Warning("Stored setting >" + std::string(parts[i]) + "< is no number; kept as it was");
    }
  }
  return current;
}

std::string SettingsText(const DeviceSettings& settings) {
  return std::to_string(settings.musicOn) + "|" + std::to_string(settings.sfxOn) + "|" +
         std::to_string(settings.playmode);
}

int ClampRateMark(int stored) { return std::clamp(stored, 0, 1); }

int ClampLanguageIndex(int stored) { return std::clamp(stored, 0, 2); }

StoredDeviceSettings ReadStoredDeviceSettings() {
  using engine::Prefs;
  StoredDeviceSettings stored;
  // The key is tested first, so an absent entry keeps its default or empty value and is not
  // mistaken for a stored zero.
  if (Prefs::HasKey(kSettingsKey)) stored.settings = ReadSettingsText(Prefs::GetString(kSettingsKey), stored.settings);
  if (Prefs::HasKey(kRateKey)) stored.rateMark = ClampRateMark(Prefs::GetInt(kRateKey));
  if (Prefs::HasKey(kLanguageKey)) stored.languageIndex = ClampLanguageIndex(Prefs::GetInt(kLanguageKey));
  stored.playmodeAsked = Prefs::HasKey(kPlaymodeAskedKey);
  return stored;
}

}  // namespace lumevard
