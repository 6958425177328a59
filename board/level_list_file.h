#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_data.h"

namespace lumevard {

// The makers' level list file, under the assets folder: one record a level, records separated
// by line feeds, fields id|orientation|level|ROWSxCOLUMNS|SHAPE|LINES|START, linear levels first.
inline constexpr std::string_view kLevelListFile = "Lumevard Assets/Data/game.txt";

std::filesystem::path LevelListFilePath(const std::filesystem::path& assetsFolder);

struct LevelListReading {
  std::vector<std::shared_ptr<GameData>> levels;
  // Names the file, the record and the reason; empty when the whole list was read. A player's
  // progress is kept by position in the list, so one bad record fails the whole list.
  std::string error;
};

// `fileName` names the file in the error.
LevelListReading ReadLevelList(std::string_view text, std::string_view fileName);
LevelListReading ReadLevelListFile(const std::filesystem::path& file);

// The file text of the levels in their order: one record a level, a line feed between records
// and none after the last.
std::string WriteLevelList(const std::vector<std::shared_ptr<GameData>>& levels);

}  // namespace lumevard
