#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "profile/local_user_rows.h"

namespace window_testing {

// The player's record as the game keeps it in the local store of a data folder, read while the
// game runs (or after it was killed): the player row and the best result of each level.
struct LocalRecord {
  lumevard::LocalUserValues user;
  std::map<std::string, lumevard::UserData::LevelInfo> levels;  // by level id
};
std::optional<LocalRecord> ReadLocalStore(const std::filesystem::path& dataFolder);

// A node of a standalone cloud's store, read as its administrator through `lumevard-cloud get`;
// null when it is not there or cannot be read.
nlohmann::json CloudNode(const std::filesystem::path& cloudBinary, const std::filesystem::path& cloudData,
                         const std::string& path);
// The node at PATH set to the JSON, as the service's operator does through `lumevard-cloud put`
// (from a file beside the store); whether it took it.
bool PutCloudNode(const std::filesystem::path& cloudBinary, const std::filesystem::path& cloudData,
                  const std::string& path, const nlohmann::json& value, const std::filesystem::path& file);

}  // namespace window_testing
