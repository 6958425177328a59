/*
 * Writes levels back as pictures text. UpdateLevelPictures cuts the present text into one entry
 * per level id, copies the entries of unchanged levels as they stand, writes the others with
 * WriteLevelPicture, then reads the result and generates the list from it to prove that it
 * matches. WithLevelHeaders is a separate path that replaces only the "level" lines in place. The
 * layout written here must stay in step with the reader: the order in which dots are numbered, the
 * two text rows of a diagonal board row and the "-" cells.
 */
#include "editors/authoring/level_picture_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "board/board_grid.h"
#include "board/level_list_file.h"
#include "editors/authoring/level_difficulty.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/level_picture_reader.h"
#include "engine/string_split.h"

namespace lumevard {
namespace {

constexpr std::string_view kDotNames = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kNewHead =
    "# The pictures of Lumevard's built-in levels; lumevard-levelgen turns them into the level\n"
    "# list file and lumevard-author writes them back with the list.\n";

// One character a cell, so it suits codes of a single digit.
char CellText(int code) { return code > 0 ? static_cast<char>('0' + code) : '.'; }

bool IsCommentOrBlank(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

// The lines are compared in order, so the same lines in another order make a changed level. The
// level's place in the list plays no part, so a level that only moved stays the same.
bool SameLevel(const GameData& a, const GameData& b) {
  const auto sameLines = [](const auto& x, const auto& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const GameData::Line& l, const GameData::Line& m) {
      return l.lineFrom == m.lineFrom && l.lineTo == m.lineTo && l.stateIndex == m.stateIndex;
    });
  };
  return a.id == b.id && a.orientation == b.orientation && a.row == b.row && a.column == b.column &&
         a.shapeData == b.shapeData && a.startLayout == b.startLayout && sameLines(a.lines, b.lines);
}

// One picture of the old text: its lines as written, the comments before it, and what it makes.
struct OldPicture {
  LevelPicture picture;
  std::string leadingComment;
  std::string block;
  // Null when the pictures could not be generated; the level then counts as changed.
  std::shared_ptr<GameData> level;
};

struct OldPictures {
  std::string head;
  std::map<std::string, OldPicture> byId;
};

OldPictures ReadOldPictures(std::string_view text) {
  OldPictures old;
  const LevelPictureReading reading = ReadLevelPictures(text, "pictures");
  // Nothing to carry over, as with a blank text: the result starts from the standard head and no
  // level has an earlier picture.
  if (!reading.error.empty() || reading.pictures.empty()) {
    old.head = kNewHead;
    return old;
  }
  // The levels are made again with the pack's fixed seed, as the picture alone does not hold a
  // scrambled start to compare with.
  const LevelPackGeneration generation = GenerateLevelPacks(reading.pictures, kLevelPackSeed);
  const auto lines = engine::SplitString(text, '\n');
  const auto join = [&](std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) joined += std::string(lines[i]) + "\n";
    return joined;
  };
  // Line numbers count from 1, the split lines from 0.
  std::size_t start = static_cast<std::size_t>(reading.pictures.front().lineNumber - 1);
  old.head = join(0, start);
  std::string comment;
  for (std::size_t p = 0; p < reading.pictures.size(); ++p) {
    const std::size_t next = p + 1 < reading.pictures.size()
                                 ? static_cast<std::size_t>(reading.pictures[p + 1].lineNumber - 1)
                                 : lines.size();
    // Comments and blank lines at the end of a block belong to the picture after it. With "level"
    // lines at indexes 10 and 20 and only comments at 18 and 19, the block is 10 to 17, and 18 and
    // 19 travel with the second picture. The bound start + 1 keeps the "level" line itself in the
    // block.
    std::size_t end = next;
    while (end > start + 1 && IsCommentOrBlank(lines[end - 1])) --end;
    OldPicture& entry = old.byId[reading.pictures[p].id];
    entry.picture = reading.pictures[p];
    entry.leadingComment = comment;
    entry.block = join(start, end);
    if (generation.error.empty()) entry.level = generation.levels[p];
    comment = join(end, next);
    start = next;
  }
  return old;
}

// The insert both tests and reserves the name: if "level-7" is taken, "level-7-2" is tried, then
// "level-7-3".
std::string UniqueName(const std::string& wanted, std::set<std::string>& names) {
  std::string name = wanted;
  for (int n = 2; !names.insert(name).second; ++n) name = wanted + "-" + std::to_string(n);
  return name;
}

std::string HeaderText(const std::string& id, int orientation, const std::string& name, int slides,
                       const std::optional<SolutionBounds>& moves) {
  return "level " + id + (orientation == 1 ? " diagonal " : " linear ") + name + " " + std::to_string(slides) +
         (moves ? " " + MovesText(*moves) : "");
}

}  // namespace

std::string WithLevelHeaders(std::string_view text, const std::vector<LevelPicture>& pictures) {
  const auto lines = engine::SplitString(text, '\n');
  std::vector<std::string> written(lines.begin(), lines.end());
  for (const LevelPicture& picture : pictures) {
    // A line number of 0 becomes a huge index here and is skipped by the next check, like one past
    // the end.
    const auto at = static_cast<std::size_t>(picture.lineNumber - 1);
    if (at >= written.size()) continue;
    // The text from "#" on is put back after three blanks. The blanks before it are not kept, so
    // writing repeatedly does not widen the gap.
    const auto comment = written[at].find('#');
    const std::string kept = comment == std::string::npos ? "" : "   " + written[at].substr(comment);
    written[at] = HeaderText(picture.id, picture.orientation, picture.name, picture.slides, picture.moves) + kept;
  }
  std::string joined;
  // Line ends go only between the pieces, so none is added at the end of the text.
  for (std::size_t i = 0; i < written.size(); ++i) joined += written[i] + (i + 1 < written.size() ? "\n" : "");
  return joined;
}

std::string WriteLevelPicture(const GameData& level, const std::string& name, int slides, bool withStart) {
  std::string text = HeaderText(level.id, level.orientation, name, slides, std::nullopt) + "\n";
  const bool diagonal = level.orientation == 1;
  // Names are given in row-major order over the dots, the order in which the reader numbers them,
  // so a line's dot number leads straight to its letter below. Past the 52 letters a dot gets "?",
  // which the reader refuses.
  std::vector<char> names(level.shapeData.size(), '.');
  std::size_t dot = 0;
  for (std::size_t i = 0; i < level.shapeData.size(); ++i)
    if (level.shapeData[i] > 0) names[i] = dot < kDotNames.size() ? kDotNames[dot++] : '?';
  // A diagonal board takes two text rows a board row: the even columns, then the lowered odd
  // ones; its last row's odd cells are held aside and not written.
  const int textRows = diagonal ? 2 * level.row - 1 : level.row;
  for (int t = 0; t < textRows; ++t) {
    const int boardRow = diagonal ? t / 2 : t;
    std::string colors, dotNames, start;
    for (int b = 0; b < level.column; ++b) {
      if (diagonal && t % 2 != b % 2) {
        // All three words get the filler, because the reader wants them equally wide.
        colors += '-';
        dotNames += '-';
        start += '-';
        continue;
      }
      const auto cell = static_cast<std::size_t>(boardRow * level.column + b);
      colors += CellText(level.shapeData[cell]);
      dotNames += names[cell];
      // Read even when the start is not written, so startLayout must be as long as shapeData.
      start += CellText(level.startLayout[cell]);
    }
    text += "  " + colors + "  " + dotNames + (withStart ? "  " + start : "") + "\n";
  }
  // The map puts the steps in ascending order and keeps the level's order within a step. Lines not
  // grouped by step therefore come back in another order, which the check in UpdateLevelPictures
  // catches.
  std::map<int, std::string> chains;
  for (const GameData::Line& line : level.lines) {
    std::string& chain = chains[line.stateIndex];
    if (!chain.empty()) chain += ' ';
    const auto nameOf = [&](int number) {
      return number >= 1 && number <= static_cast<int>(kDotNames.size()) ? kDotNames[static_cast<std::size_t>(number - 1)]
                                                                         : '?';
    };
    chain += std::string(1, nameOf(line.lineFrom)) + "-" + nameOf(line.lineTo);
  }
  for (const auto& [step, chain] : chains) text += "  " + std::to_string(step) + ": " + chain + "\n";
  return text;
}

PicturesUpdate UpdateLevelPictures(std::string_view oldText, const std::vector<std::shared_ptr<GameData>>& levels) {
  // Pictures that cannot be read are the maker's to mend: writing them anew would lose them.
  if (oldText.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    const LevelPictureReading reading = ReadLevelPictures(oldText, "the pictures");
    if (!reading.error.empty()) return {"", reading.error + "; mend the pictures first"};
  }
  const OldPictures old = ReadOldPictures(oldText);
  // The names of all pictures that stay are reserved before anything is written, so a new level
  // early in the list cannot take the name of a later one.
  std::set<std::string> names;
  for (const auto& level : levels)
    if (const auto it = old.byId.find(level->id); it != old.byId.end()) names.insert(it->second.picture.name);

  std::string text = old.head;
  // Kept for each pack apart. A new level with none of its pack before it gets 1 slide.
  int slidesBefore[2] = {1, 1};
  for (const auto& level : levels) {
    const int pack = level->orientation == 1 ? 1 : 0;
    const auto it = old.byId.find(level->id);
    // A level that changed between linear and diagonal is treated as new, with the slides of its
    // new pack and a fresh name.
    const OldPicture* was = it != old.byId.end() && it->second.picture.orientation == level->orientation ? &it->second : nullptr;
    // A level keeps its scramble wherever it moves; a new one scrambles like the level before it.
    // A changed level's measured moves are gone: lumevard-levelgen --measure measures it again.
    const int slides = was ? was->picture.slides : slidesBefore[pack];
    slidesBefore[pack] = slides;
    if (was && was->level && SameLevel(*was->level, *level)) {
      text += was->leadingComment + was->block;
      continue;
    }
    const std::string name = was ? was->picture.name : UniqueName("level-" + level->id, names);
    // The scramble is repeated with the level's own seed. Only when it gives this very start can
    // the row leave the start out; an empty result from a level that cannot be scrambled differs
    // too, so the start is written.
    const bool scrambles = ScrambleStart(*level, slides, LevelSeed(kLevelPackSeed, level->id)) == level->startLayout;
    text += (was ? was->leadingComment : "\n") + WriteLevelPicture(*level, name, slides, !scrambles);
  }

  // The pictures must make the list exactly, or the two files would disagree.
  const LevelPictureReading reading = ReadLevelPictures(text, "pictures");
  if (!reading.error.empty()) return {"", reading.error};
  const LevelPackGeneration generation = GenerateLevelPacks(reading.pictures, kLevelPackSeed);
  if (!generation.error.empty()) return {"", generation.error};
  // Compared as list text, so whatever the list file records must agree.
  if (WriteLevelList(generation.levels) != WriteLevelList(levels))
    return {"", "the pictures would not make this list; are the lines of every level grouped by step?"};
  return {text, ""};
}

}  // namespace lumevard
