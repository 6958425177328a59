/*
 * Turns levels into the one-line text form and back. ReadLevelText splits the text and passes the
 * pieces to ReadLevelFields, which the level list reader also calls with fields from its own
 * records; ReadInt, ReadCells and ReadLineEntry do the parsing beneath it. Reading checks form and
 * lengths only, so a level read without error can still be refused by FindPlayabilityProblem. The
 * writers check nothing.
 */
#include "board/level_text.h"

#include <charconv>
#include <cstdint>

#include "engine/string_split.h"

namespace lumevard {
namespace {

// A decimal integer and nothing else; `out` changes only on success.
bool ReadInt(std::string_view text, int& out) {
  // from_chars stores a value even when other text follows it, so "12a" would change `out` if it
  // were read into directly. A number too large for an int fails too.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return false;
  out = value;
  return true;
}

// One digit per cell. The array is made whole first, so a failure leaves zeros from the bad
// cell on.
bool ReadCells(std::string_view digits, std::vector<int>& cells) {
  cells.assign(digits.size(), 0);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    cells[i] = digits[i] - '0';
  }
  return true;
}

LevelTextError ReadLineEntry(std::string_view entry, GameData::Line& line) {
  // "4_2:0" splits into "4_2" and "0", then the first into "4" and "2". Index 0 is read without a
  // size test because a split yields at least one piece, empty or not; later pieces are tested
  // first.
  const auto parts = engine::SplitString(entry, ':');
  const auto ends = engine::SplitString(parts[0], '_');
  if (!ReadInt(ends[0], line.lineFrom)) return LevelTextError::LINE_DATA;
  if (ends.size() < 2 || !ReadInt(ends[1], line.lineTo)) return LevelTextError::LINE_DATA;
  if (parts.size() < 2 || !ReadInt(parts[1], line.stateIndex)) return LevelTextError::LINE_STATE_INDEX;
  return LevelTextError::NONE;
}

}  // namespace

std::string_view LevelTextErrorMessage(LevelTextError error) {
  switch (error) {
    case LevelTextError::NONE: return {};
    case LevelTextError::ORIENTATION: return ">Orientation< data error occurred!";
    case LevelTextError::ROW: return ">Row< data error occurred!";
    case LevelTextError::COLUMN: return ">Column< data error occurred!";
    case LevelTextError::SHAPE_LENGTH: return "Shape data length not matching!";
    case LevelTextError::SHAPE_DATA: return ">Shape Data< error occurred!";
    case LevelTextError::LINE_DATA: return ">Line< data error occurred!";
    case LevelTextError::LINE_STATE_INDEX: return ">Line< state index error occurred!";
    case LevelTextError::START_LAYOUT_LENGTH: return "Start Layout data length not matching!";
    case LevelTextError::START_LAYOUT_DATA: return ">Start Layout< error occurred!";
  }
  // Reached only by a value outside the enum.
  return {};
}

LevelTextError ReadLevelFields(const LevelTextFields& fields, GameData& into) {
  if (!ReadInt(fields.orientation, into.orientation)) return LevelTextError::ORIENTATION;

  const auto size = engine::SplitString(fields.size, 'x');
  if (!ReadInt(size[0], into.row)) return LevelTextError::ROW;
  if (size.size() < 2 || !ReadInt(size[1], into.column)) return LevelTextError::COLUMN;
  // In 64 bits: a crafted size must not overflow into a matching length.
  const std::int64_t cells = std::int64_t{into.row} * into.column;

  // Tested before the cells are read: a 3x3 level needs 9 digits. ReadCells sizes its array by the
  // text, so a huge stated size reserves no memory.
  if (static_cast<std::int64_t>(fields.shape.size()) != cells) return LevelTextError::SHAPE_LENGTH;
  if (!ReadCells(fields.shape, into.shapeData)) return LevelTextError::SHAPE_DATA;

  // An empty field is one empty entry, so a level without lines cannot be read.
  const auto entries = engine::SplitString(fields.lines, ',');
  // A GameData filled before must not keep its old lines in front of the new ones.
  into.lines.clear();
  into.lines.reserve(entries.size());
  for (std::string_view entry : entries) {
    into.lines.emplace_back();
    if (const LevelTextError error = ReadLineEntry(entry, into.lines.back()); error != LevelTextError::NONE)
      return error;
  }

  if (static_cast<std::int64_t>(fields.startLayout.size()) != cells) return LevelTextError::START_LAYOUT_LENGTH;
  if (!ReadCells(fields.startLayout, into.startLayout)) return LevelTextError::START_LAYOUT_DATA;
  return LevelTextError::NONE;
}

LevelTextError ReadLevelText(std::string_view text, GameData& into) {
  const auto pieces = engine::SplitString(text, '|');
  // With "0|3x3" alone the shape reads as empty, and the read ends with SHAPE_LENGTH.
  const auto field = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view{}; };
  return ReadLevelFields({field(0), field(1), field(2), field(3), field(4)}, into);
}

std::string WriteCellCodes(const std::vector<int>& cells) {
  std::string text;
  for (int code : cells) text += std::to_string(code);
  return text;
}

// A line from 1 to 2 in step 0 and one from 2 to 3 in step 1 give "1_2:0,2_3:1". No lines give an
// empty text, which ReadLevelFields refuses as LINE_DATA.
std::string WriteLines(const std::vector<GameData::Line>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(lines[i].lineFrom) + '_' + std::to_string(lines[i].lineTo) + ':' +
            std::to_string(lines[i].stateIndex);
  }
  return text;
}

std::string WriteLevelText(const GameData& level) {
  return std::to_string(level.orientation) + '|' + std::to_string(level.row) + 'x' + std::to_string(level.column) +
         '|' + WriteCellCodes(level.shapeData) + '|' + WriteLines(level.lines) + '|' +
         WriteCellCodes(level.startLayout);
}

}  // namespace lumevard
