#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The game's own settings shipped in its assets folder: one JSON object.
inline constexpr const char* kGameSettingsFile = "game_settings.json";

// The settings object; none, with why in *problem, when the file cannot be read or holds no object.
std::optional<nlohmann::json> ReadGameSettings(const std::filesystem::path& assetsFolder, std::string* problem);

}  // namespace platform
