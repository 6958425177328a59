#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_data.h"

namespace lumevard {

// The level list file the authoring tool edits, the backup it keeps until a save succeeds and
// the pictures the list is made from, all under the assets folder.
struct LevelListPaths {
  std::filesystem::path list;
  std::filesystem::path backup;
  std::filesystem::path pictures;
};
LevelListPaths LevelListPathsIn(const std::filesystem::path& assetsFolder);

struct LevelListOpening {
  std::vector<std::shared_ptr<GameData>> levels;
  // What went wrong, for the maker; empty when the list was read and backed up.
  std::string problem;
  // The text of a list file that could not be read as a list: it is kept beside the list before
  // a save replaces it.
  std::optional<std::string> damagedText;
};

// Reads the list and copies it to the backup. A missing list opens an empty one and leaves no
// backup. A damaged list never replaces the backup: the levels are then the backup's, when it
// reads, or none.
LevelListOpening OpenLevelList(const LevelListPaths& paths);

// Writes the pictures, then the list text, each whole through a temporary file, then removes
// the backup. A damaged list found at the opening is first kept as "<list>.damaged". Every
// failure is logged; false then, and the backup stays.
bool SaveLevelListText(const LevelListPaths& paths, const std::string& text, const std::string& picturesText,
                       const std::optional<std::string>& damagedText);

}  // namespace lumevard
