#pragma once
#include <string>
#include <string_view>

#include "board/game_data.h"

namespace lumevard {

// Whether the board, the silhouette and the closing drawing can show a level safely. Levels
// from outside the program (published and weekly puzzles, the level list file) pass this
// before they are used. Each returns why not, or an empty text when the level is fine.

// Everything but the start layout: kind, size, shape codes, dots and lines.
std::string FindTargetProblem(const GameData& level);
std::string FindStartLayoutProblem(const GameData& level);
// Both of the above.
std::string FindPlayabilityProblem(const GameData& level);

// The log line for a refused level.
std::string PlayabilityRefusalMessage(const GameData& level, std::string_view problem);

}  // namespace lumevard
