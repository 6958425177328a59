#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/shortest_solution.h"

namespace lumevard {

// Where the pictures of the built-in levels are kept, under the assets folder.
inline constexpr std::string_view kLevelPicturesFile = "levels/pictures.txt";

// One built-in level as its maker drew it: the target shape, its lines, how many slides
// scramble its start, and the fewest moves that solve that start as lumevard-levelgen measured
// them: the pack's difficulty curve.
struct LevelPicture {
  std::string id;
  int orientation = 0;  // 0 linear, 1 diagonal
  std::string name;
  int slides = 0;
  std::optional<SolutionBounds> moves;  // none until measured
  int row = 0;
  int column = 0;
  std::vector<int> shapeData;
  std::vector<GameData::Line> lines;  // in the order the maker wrote them
  std::vector<int> startLayout;       // a start placed by hand; empty: scrambled by the slides
  int lineNumber = 0;                 // of its "level" line, for messages
};

struct LevelPictureReading {
  std::vector<LevelPicture> pictures;
  // Names the file, the line and the reason; empty when every picture was read.
  std::string error;
};

// Reads the pictures text. A picture is a "level ID linear|diagonal NAME SLIDES [MOVES]" line
// (MOVES: the start's fewest moves, "7", or proven bounds "9-12"), then one
// line per text row of the board holding two words: the colours ("." empty, 1 to 5) and the dot
// names (one letter a dot, "." empty), then the lines as "STEP: a-b-c d-e" (chains of dot names,
// step 0 to 4). A row may hold a third word, the colours of a start placed by hand, written
// like the first; then every row holds one. A diagonal board is written as it stands on the screen: each board row takes two
// text rows, the even columns on the first and the lowered odd columns on the second, with "-"
// where a text row has no cell; the last row's odd cells are held aside and not written.
// "#" starts a comment.
LevelPictureReading ReadLevelPictures(std::string_view text, std::string_view fileName);

}  // namespace lumevard
