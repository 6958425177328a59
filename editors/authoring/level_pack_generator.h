#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/level_picture_reader.h"

namespace lumevard {

// The built-in packs are made with this seed, so the same pictures always give the same file.
inline constexpr std::uint32_t kLevelPackSeed = 2018;

// A start layout made from the level's target by `slides` random slides of whole lines, each
// one move: a line shifted by 1 to (its dots - 1) places, never the line of the slide before,
// never a slide that changes nothing. Slides go on past `slides` until the start differs from
// the target. Every start is therefore solvable in at most as many moves as slides were made.
// Empty when no slide can move a dot to where another code stands (the level cannot be
// scrambled).
std::vector<int> ScrambleStart(const GameData& level, int slides, std::uint32_t seed);

// The seed of one level: the pack's seed mixed with the level's id, so that changing one
// picture leaves the other levels' starts as they were.
std::uint32_t LevelSeed(std::uint32_t packSeed, const std::string& id);

struct LevelPackGeneration {
  std::vector<std::shared_ptr<GameData>> levels;
  std::string error;  // names the picture and the reason; empty when every level was made
};

// The level list of the pictures in their order, numbered 1 ... n within each pack, lines
// ordered by step; a start placed by hand is taken as it is, any other is scrambled. Refused: a
// repeated id or name, a linear level after a diagonal one, two pictures alike, a level the board
// cannot show, a start that cannot be scrambled, a placed start with other colours than the
// shape or the shape itself.
LevelPackGeneration GenerateLevelPacks(const std::vector<LevelPicture>& pictures, std::uint32_t packSeed);

}  // namespace lumevard
