#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "board/game_data.h"

namespace lumevard {

// The level text form: orientation|ROWSxCOLUMNS|SHAPE|LINES|START, one digit per cell and the
// lines written as from_to:step joined by ",". Published and weekly puzzles travel in it, and
// the level list file carries the same fields.

// Why a read stopped; each reason has its fixed log text.
enum class LevelTextError {
  NONE,
  ORIENTATION,
  ROW,
  COLUMN,
  SHAPE_LENGTH,
  SHAPE_DATA,
  LINE_DATA,
  LINE_STATE_INDEX,
  START_LAYOUT_LENGTH,
  START_LAYOUT_DATA,
};

std::string_view LevelTextErrorMessage(LevelTextError error);

struct LevelTextFields {
  std::string_view orientation;
  std::string_view size;
  std::string_view shape;
  std::string_view lines;
  std::string_view startLayout;
};

// Reads the fields into `into` in the order of the checks and stops at the first failure: what
// was read before stays set, the failing value and everything after keep their defaults, and
// the lines end at the failing entry. Nothing is logged here.
LevelTextError ReadLevelFields(const LevelTextFields& fields, GameData& into);

// Splits at "|" (missing fields read as empty, extra ones are ignored) and reads the fields.
LevelTextError ReadLevelText(std::string_view text, GameData& into);

// Writes any codes as they are: a code of 10 or more takes two characters and the text then
// fails the length check of the readers.
std::string WriteCellCodes(const std::vector<int>& cells);
std::string WriteLines(const std::vector<GameData::Line>& lines);
std::string WriteLevelText(const GameData& level);

}  // namespace lumevard
