#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editors/authoring/editor_manager.h"
#include "editors/authoring/level_list_store.h"
#include "support/temp_dir.h"

namespace lumevard::authoring_test {

// Two linear and two diagonal levels that the game plays.
inline constexpr const char* kFourLevels =
    "L1|0|1|3x3|110000000|1_2:0|011000000\n"
    "L2|0|2|3x3|120000000|1_2:0|210000000\n"
    "D1|1|1|3x3|100010000|1_2:0|010100000\n"
    "D2|1|2|3x3|100000001|1_2:0|010000001";

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A level of the given kind and size with its target shape and nothing else.
inline GameData Level(int orientation, int rows, int columns, std::vector<int> shape) {
  GameData level;
  level.orientation = orientation;
  level.row = rows;
  level.column = columns;
  level.shapeData = std::move(shape);
  return level;
}

// An assets folder of its own holding a level list, and the tool started on it.
struct AuthoringFolder {
  explicit AuthoringFolder(const std::string& listText) : paths(LevelListPathsIn(dir.path())) {
    WriteWhole(paths.list, listText);
  }
  EditorManager Started() const {
    EditorManager editor(paths);
    editor.Start();
    return editor;
  }
  testing_support::TempDir dir;
  LevelListPaths paths;
};

}  // namespace lumevard::authoring_test
