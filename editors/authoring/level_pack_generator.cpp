/*
 * Turns level pictures into numbered levels, each with a start layout. A picture either brings its
 * own start, which is checked, or gets one by random slides away from its solved shape. The random
 * numbers depend only on the pack seed and the level's id, so moving a level within the pack keeps
 * its scramble. Generation stops at the first bad picture and then returns an error with no
 * levels.
 */
#include "editors/authoring/level_pack_generator.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "board/board_grid.h"
#include "board/level_playability.h"
#include "board/move_direction.h"
#include "board/slide_model.h"

namespace lumevard {
namespace {

// Draws that find no slide changing the board, or slides past the asked number that keep
// coming back to the target, before the scramble gives up.
constexpr int kDrawsPerSlide = 1000;

// mt19937 gives the same numbers everywhere; the standard's distributions need not, so draws
// take a plain remainder.
int Draw(std::mt19937& random, int count) { return static_cast<int>(random() % static_cast<std::uint32_t>(count)); }

std::vector<MoveDirection> SlideDirections(bool diagonal) {
  if (diagonal) return {MoveDirection::Y, MoveDirection::XY_LEFT, MoveDirection::XY_RIGHT};
  return {MoveDirection::X, MoveDirection::Y};
}

// Keeps the grid's index order. The scramble draws positions in this list, so another order would
// give other starts for the same seed.
std::vector<GridCell> CellsInPlay(const BoardGrid& grid) {
  std::vector<GridCell> cells;
  for (int i = 0; i < grid.CellCount(); ++i)
    if (grid.TakesPart(grid.CellAt(i))) cells.push_back(grid.CellAt(i));
  return cells;
}

// Compares the colours with their counts, whatever their places: {1, 0, 2} matches {2, 1, 0}, but
// {1, 1, 2} does not match {1, 2, 2}. The arguments are copies, so sorting leaves the layouts
// alone.
bool SameColors(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Leaves startLayout empty; GenerateLevelPacks fills it once the target has been checked.
std::shared_ptr<GameData> LevelOf(const LevelPicture& picture, int numberInPack) {
  auto level = std::make_shared<GameData>();
  level->id = picture.id;
  level->orientation = picture.orientation;
  level->level = numberInPack;
  level->row = picture.row;
  level->column = picture.column;
  level->shapeData = picture.shapeData;
  level->lines = picture.lines;
  // The authoring tool keeps lines grouped by step; the file is written that way from the start.
  std::stable_sort(level->lines.begin(), level->lines.end(),
                   [](const GameData::Line& a, const GameData::Line& b) { return a.stateIndex < b.stateIndex; });
  return level;
}

}  // namespace

std::uint32_t LevelSeed(std::uint32_t packSeed, const std::string& id) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // The unsigned char keeps bytes above 127 from turning negative, so the hash does not depend on
  // the platform's char. The multiplication wraps at 32 bits, as the hash needs.
  for (unsigned char c : id) hash = (hash ^ c) * 16777619u;
  return hash ^ packSeed;
}

// Slides the solved shape at random until enough slides have changed it, and returns an empty
// layout when it gives up. With the same seed a longer scramble continues the shorter one. The
// order of the draws (cell, direction, step) is part of the result: changing it changes the
// starts.
std::vector<int> ScrambleStart(const GameData& level, int slides, std::uint32_t seed) {
  const BoardGrid grid(level.row, level.column, level.orientation == 1);
  const std::vector<GridCell> cells = CellsInPlay(grid);
  const std::vector<MoveDirection> directions = SlideDirections(grid.isDiagonal());
  if (cells.empty()) return {};
  std::mt19937 random(seed);
  std::vector<int> codes = level.shapeData;
  std::vector<GridCell> lastLine;
  int made = 0;
  int fruitless = 0;
  // Goes on past the number asked while the board equals its target, so a returned start differs
  // from the solved shape, even for 0 slides.
  while (made < slides || codes == level.shapeData) {
    if (fruitless > kDrawsPerSlide || made > slides + kDrawsPerSlide) return {};
    const GridCell cell = cells[static_cast<std::size_t>(Draw(random, static_cast<int>(cells.size())))];
    const MoveDirection direction = directions[static_cast<std::size_t>(Draw(random, static_cast<int>(directions.size())))];
    const std::vector<GridCell> line = PickLine(grid, cell, direction);
    const int innerDots = static_cast<int>(line.size()) - 2;
    // The line of the last counted slide is passed over, so two slides in a row along it do not
    // count as two.
    if (line.empty() || line == lastLine) {
      ++fruitless;
      continue;
    }
    // Draws a step from 1 to innerDots - 1: a line of 6 cells has 4 inner dots, Draw gives 0 to 2,
    // and the step is 1 to 3.
    const int step = 1 + Draw(random, innerDots - 1);
    std::vector<int> next = SlideBoard(grid, codes, cell, direction, step);
    // A slide that leaves every code in its place, as among equal colours, is not counted.
    if (next == codes) {
      ++fruitless;
      continue;
    }
    codes = std::move(next);
    lastLine = line;
    fruitless = 0;
    ++made;
  }
  return codes;
}

LevelPackGeneration GenerateLevelPacks(const std::vector<LevelPicture>& pictures, std::uint32_t packSeed) {
  LevelPackGeneration generation;
  // Drops the levels made so far, so a caller gets either the whole pack or an error.
  const auto fail = [&](const LevelPicture& picture, const std::string& reason) {
    generation.levels.clear();
    generation.error = "level " + picture.id + " (" + picture.name + "): " + reason;
    return generation;
  };
  std::set<std::string> ids;
  std::map<std::string, std::string> idOfName;
  // The size and orientation belong to the key because the same 12 codes make different shapes as
  // 3 x 4 and as 4 x 3.
  std::map<std::tuple<int, int, int, std::vector<int>>, std::string> idOfShape;
  int numberInPack[2] = {0, 0};
  for (const LevelPicture& picture : pictures) {
    if (!ids.insert(picture.id).second) return fail(picture, "another level has this id");
    if (const auto [it, added] = idOfName.emplace(picture.name, picture.id); !added)
      return fail(picture, "level " + it->second + " has this name too");
    const auto shapeKey = std::make_tuple(picture.orientation, picture.row, picture.column, picture.shapeData);
    if (const auto [it, added] = idOfShape.emplace(shapeKey, picture.id); !added)
      return fail(picture, "its shape is the shape of level " + it->second);
    if (picture.orientation == 0 && numberInPack[1] > 0) return fail(picture, "a linear level after the diagonal ones");

    // Linear and diagonal levels are numbered separately, each from 1.
    auto level = LevelOf(picture, ++numberInPack[picture.orientation == 1 ? 1 : 0]);
    if (std::string problem = FindTargetProblem(*level); !problem.empty()) return fail(picture, problem);
    // A start given by the picture must be playable, hold the shape's colours and differ from the
    // solved shape. Without one, the picture's slides set the length of the scramble.
    if (!picture.startLayout.empty()) {
      level->startLayout = picture.startLayout;
      if (std::string problem = FindPlayabilityProblem(*level); !problem.empty()) return fail(picture, problem);
      if (!SameColors(level->shapeData, level->startLayout))
        return fail(picture, "its start does not hold the colours of its shape");
      if (level->startLayout == level->shapeData) return fail(picture, "its start is its solved shape");
    } else {
      level->startLayout = ScrambleStart(*level, picture.slides, LevelSeed(packSeed, picture.id));
      if (level->startLayout.empty()) return fail(picture, "no slide moves its dots, so its start cannot differ from it");
    }
    generation.levels.push_back(std::move(level));
  }
  return generation;
}

}  // namespace lumevard
