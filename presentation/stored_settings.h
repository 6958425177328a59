#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lumevard {

// The keys of the device settings in the key-value store.
inline constexpr std::string_view kSettingsKey = "Settings";    // music|sound|play mode, "1|1|0"
inline constexpr std::string_view kLanguageKey = "lang";        // language index 0..2
inline constexpr std::string_view kRateKey = "rate";            // 1 once the rate button was used
inline constexpr std::string_view kPlaymodeAskedKey = "pma";    // there once the play mode was asked

// Music, sound effects and play mode as kept under "Settings"; a first run's values.
struct DeviceSettings {
  int musicOn = 1;   // 1 on, 0 off
  int sfxOn = 1;     // 1 on, 0 off
  int playmode = 0;  // 0 soft, 1 challenge
  bool operator==(const DeviceSettings&) const = default;
};

// Reads a stored "Settings" text over `current`. Only a text of exactly three parts counts; each
// part that is a decimal integer is held to 0..1, one that is not leaves its setting as it was.
DeviceSettings ReadSettingsText(std::string_view stored, DeviceSettings current);
// The stored form of the settings, "music|sound|playmode".
std::string SettingsText(const DeviceSettings& settings);

// A stored rate mark held to 0..1, and a stored language index held to 0..2.
int ClampRateMark(int stored);
int ClampLanguageIndex(int stored);

// What the key-value store holds of the device settings, read and held in range; absent keys
// stay empty.
struct StoredDeviceSettings {
  DeviceSettings settings;
  std::optional<int> rateMark;
  std::optional<int> languageIndex;  // none: take the system language
  bool playmodeAsked = false;
};
StoredDeviceSettings ReadStoredDeviceSettings();

}  // namespace lumevard
