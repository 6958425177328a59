/*
 * Finds the first reason a level or a whole list may not be saved and returns it as text, empty
 * when there is none. FindAuthoringProblem makes its own tests before it asks
 * FindPlayabilityProblem; FindLevelListProblem runs it on each level in turn, watches for repeated
 * ids, and last writes the list to text in memory and reads it back.
 */
#include "editors/authoring/authoring_level_check.h"

#include <algorithm>
#include <set>

#include "board/level_list_file.h"
#include "board/level_playability.h"

namespace lumevard {

bool IsUsableLevelId(const std::string& id) {
  return !id.empty() && id.find_first_of("|\r\n \t") == std::string::npos;
}

std::string FindAuthoringProblem(const GameData& level) {
  if (!IsUsableLevelId(level.id)) return level.id.empty() ? "it has no id" : "its id is not one word without \"|\"";
  if (level.shapeData.size() != level.startLayout.size())
    return "its shape and start layout differ in size";
  std::vector<int> shape = level.shapeData;
  std::vector<int> start = level.startLayout;
  const auto dots = [](const std::vector<int>& cells) {
    return std::count_if(cells.begin(), cells.end(), [](int code) { return code > 0; });
  };
  if (dots(shape) == 0) return "the shape has no dot";
  if (dots(shape) != dots(start)) return "the shape and the start layout hold different numbers of dots";
  // Sorted copies match when both hold the same codes equally often, wherever they stand:
  // {1,2,0,1} and {1,0,1,2} both sort to {0,1,1,2}.
  std::sort(shape.begin(), shape.end());
  std::sort(start.begin(), start.end());
  if (shape != start) return "the start layout's colours are not the shape's";
  if (level.lines.empty()) return "the shape has no line";
  if (level.shapeData == level.startLayout) return "the start layout is the solved shape";
  return FindPlayabilityProblem(level);
}

std::string FindLevelListProblem(const std::vector<std::shared_ptr<GameData>>& levels) {
  if (levels.empty()) return "the list holds no levels, and the game cannot start without one";
  std::set<std::string> ids;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const GameData& level = *levels[i];
    const std::string name = "level " + std::to_string(i + 1) + " (" + (level.id.empty() ? "?" : level.id) + "): ";
    if (std::string problem = FindAuthoringProblem(level); !problem.empty()) return name + problem;
    // insert reports false for an id already in the set, so the later of two levels is the one
    // named.
    if (!ids.insert(level.id).second) return name + "another level has this id";
  }
  // The last word is the game's own reader: what it refuses must never be written.
  const LevelListReading reading = ReadLevelList(WriteLevelList(levels), "the list");
  return reading.error;
}

}  // namespace lumevard
