/*
 * Turns the pictures text into LevelPicture records in two passes. ReadLevelPictures first strips
 * comments and sorts each remaining line into a header, a row or a line of steps, handing rows and
 * steps to the builder of the latest "level" line. Then each builder's Finish lays out the cells,
 * which also numbers the named dots, and after that resolves the chains against those numbers.
 * Builders keep views of the text, not copies, so the text must live until all have finished. The
 * first error ends the reading and leaves no pictures.
 */
#include "editors/authoring/level_picture_reader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include "board/board_size.h"
#include "engine/string_split.h"

namespace lumevard {
namespace {

constexpr int kMaxColorCode = 5;  // the closing drawing and the editor know five colours
constexpr int kMaxStep = 4;       // five steps of the closing drawing
constexpr char kNoCell = '-';
constexpr char kEmpty = '.';

// A carriage return counts as blank, so text with CRLF line ends reads the same. Text of blanks
// alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into `text`. A run of blanks parts words once, and blanks at the end add no
// empty word because a word is kept only when i moved past its start.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The whole text must be the number: "7x" fails because ptr stops before the end, and a value too
// large for int fails through ec. `out` may already be written when this returns false, as with
// "7x". A minus sign is accepted, so callers check the range themselves.
bool ReadNumber(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

// "7", or "9-12" for bounds.
bool ReadMoves(std::string_view text, SolutionBounds& out) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ReadNumber(text, out.lower) || out.lower < 1) return false;
    // Equal bounds stand for an exact count: "7" gives 7 and 7.
    out.upper = out.lower;
    return true;
  }
  // The upper bound must be strictly greater, so "9-9" is refused and has to be written "9". A
  // missing number on either side of the dash fails in ReadNumber.
  return ReadNumber(text.substr(0, dash), out.lower) && ReadNumber(text.substr(dash + 1), out.upper) &&
         out.lower >= 1 && out.upper > out.lower;
}

bool IsDotName(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct TextRow {
  std::string_view colors;
  std::string_view names;
  std::string_view start;  // empty when the start is scrambled
  int lineNumber = 0;
};

struct StepLine {
  std::string_view text;
  int lineNumber = 0;
};

// Collects one picture's lines of text until the next picture begins.
class PictureBuilder {
 public:
  PictureBuilder(LevelPicture header, std::string_view fileName) : picture_(std::move(header)), fileName_(fileName) {}

  void AddRow(TextRow row) { rows_.push_back(row); }
  void AddSteps(StepLine steps) { steps_.push_back(steps); }

  // The finished picture, or the reason in `error`.
  LevelPicture Finish(std::string& error) {
    error = BuildCells();
    if (error.empty()) error = BuildLines();
    // The picture is moved out, so a builder can be finished only once. After an error it is only
    // partly filled and the caller must drop it.
    return std::move(picture_);
  }

 private:
  std::string Where(int lineNumber) const { return std::string(fileName_) + " line " + std::to_string(lineNumber) + ": "; }

  // Whether text row t holds a cell in column b: on a diagonal board the even text rows hold the
  // even columns and the odd text rows the lowered odd ones.
  bool HoldsCell(std::size_t t, std::size_t b) const { return picture_.orientation == 0 || t % 2 == b % 2; }

  std::string BuildCells() {
    if (rows_.empty()) return Where(picture_.lineNumber) + "level " + picture_.id + " has no rows";
    // The first row sets the width for all rows, and the next line lets it decide whether the
    // start is placed by hand.
    const std::size_t width = rows_.front().colors.size();
    const bool placedStart = !rows_.front().start.empty();
    for (const TextRow& row : rows_) {
      // True exactly when this row differs from the first: a third word where the first has none,
      // or none where the first has one.
      if (row.start.empty() == placedStart)
        return Where(row.lineNumber) + "a start placed by hand is written on every row or on none";
      // The cell loop below indexes all the words of a row by the same column, so unequal widths
      // must be refused before it.
      if (row.colors.size() != width || row.names.size() != width || (placedStart && row.start.size() != width))
        return Where(row.lineNumber) + "every row of colours and of names must be " + std::to_string(width) +
               " cells wide";
    }
    const bool diagonal = picture_.orientation == 1;
    // A diagonal board of n rows is written as 2n - 1 text rows, as its last row has no second
    // text row, so an even count cannot be right.
    if (diagonal && rows_.size() % 2 == 0)
      return Where(rows_.back().lineNumber) + "a diagonal board takes an odd number of text rows (two a row, one for the last)";
    picture_.column = static_cast<int>(width);
    // For example, 5 diagonal text rows make (5 + 1) / 2 = 3 board rows.
    picture_.row = diagonal ? static_cast<int>(rows_.size() + 1) / 2 : static_cast<int>(rows_.size());
    if (!IsSupportedBoardSize(picture_.orientation, picture_.row, picture_.column))
      return Where(picture_.lineNumber) + "a " + (diagonal ? "diagonal" : "linear") + " board of " +
             std::to_string(picture_.row) + "x" + std::to_string(picture_.column) + " cannot be laid out";

    // 0 is an empty cell. The odd cells of a diagonal board's last row have no text row, so they
    // keep this 0.
    picture_.shapeData.assign(static_cast<std::size_t>(picture_.row * picture_.column), 0);
    if (placedStart) picture_.startLayout.assign(picture_.shapeData.size(), 0);
    std::vector<char> nameOfCell(picture_.shapeData.size(), kEmpty);
    for (std::size_t t = 0; t < rows_.size(); ++t) {
      const TextRow& row = rows_[t];
      // Two text rows share a diagonal board row: text rows 2 and 3 both fill board row 1.
      const std::size_t boardRow = diagonal ? t / 2 : t;
      for (std::size_t b = 0; b < width; ++b) {
        const char color = row.colors[b];
        const char name = row.names[b];
        const std::string cell = "cell " + std::to_string(b + 1) + ": ";
        const char start = placedStart ? row.start[b] : kEmpty;
        if (!HoldsCell(t, b)) {
          if (color != kNoCell || name != kNoCell || (placedStart && start != kNoCell))
            return Where(row.lineNumber) + cell + "this text row holds no cell there, write \"-\"";
          continue;
        }
        const std::size_t index = boardRow * width + b;
        // Read before the colour, because a cell that is empty in the target may hold a dot in the
        // start. Without a placed start this is always ".", so the empty startLayout is not
        // indexed.
        if (start != kEmpty) {
          if (start < '1' || start > '0' + kMaxColorCode)
            return Where(row.lineNumber) + cell + "a start colour is 1 to 5, or \".\" for an empty cell";
          picture_.startLayout[index] = start - '0';
        }
        if (color == kEmpty) {
          if (name != kEmpty) return Where(row.lineNumber) + cell + "an empty cell takes \".\" for its name";
          continue;
        }
        if (color < '1' || color > '0' + kMaxColorCode)
          return Where(row.lineNumber) + cell + "a colour is 1 to 5, or \".\" for an empty cell";
        if (!IsDotName(name)) return Where(row.lineNumber) + cell + "a dot is named by a letter";
        picture_.shapeData[index] = color - '0';
        nameOfCell[index] = name;
      }
    }
    // Dots are numbered from 1 in row-major order of the board, not in the order of the text. A
    // diagonal board with "a-b" above "-c-" gives a = 1, c = 2, b = 3, since c stands between them
    // on the board row. That is why the numbering waits until every cell is placed.
    int dot = 0;
    for (std::size_t i = 0; i < nameOfCell.size(); ++i) {
      if (picture_.shapeData[i] == 0) continue;
      if (!dotOfName_.emplace(nameOfCell[i], ++dot).second)
        return Where(picture_.lineNumber) + "two dots are named " + std::string(1, nameOfCell[i]);
    }
    return {};
  }

  std::string BuildLines() {
    // Holds the pairs of all steps with the smaller dot first, so a-b in one step and b-a in
    // another count as the same line.
    std::set<std::pair<int, int>> drawn;
    for (const StepLine& steps : steps_) {
      // Only lines that hold a colon reach AddSteps, so the position is valid here.
      const auto colon = steps.text.find(':');
      int step = 0;
      if (!ReadNumber(Trimmed(steps.text.substr(0, colon)), step) || step < 0 || step > kMaxStep)
        return Where(steps.lineNumber) + "a line of steps begins with the step, 0 to 4, and \":\"";
      for (std::string_view chain : Words(steps.text.substr(colon + 1))) {
        // A chain of n names draws n - 1 lines: a-b-c with dots 1, 2, 3 gives 1 to 2 and 2 to 3.
        const auto names = engine::SplitString(chain, '-');
        if (names.size() < 2) return Where(steps.lineNumber) + "a chain joins two dots or more, as a-b";
        int previous = 0;
        for (std::string_view name : names) {
          // A name that is not exactly one letter is treated like an unknown one.
          const auto found = name.size() == 1 ? dotOfName_.find(name.front()) : dotOfName_.end();
          if (found == dotOfName_.end())
            return Where(steps.lineNumber) + "no dot is named \"" + std::string(name) + "\"";
          const int dot = found->second;
          // 0 marks the first name of a chain, which has nothing to join yet; no dot has that
          // number.
          if (previous != 0) {
            if (dot == previous) return Where(steps.lineNumber) + "a line joins two different dots";
            if (!drawn.insert(std::minmax(previous, dot)).second)
              return Where(steps.lineNumber) + "the line " + std::string(chain) + " draws a line twice";
            // The line keeps the direction in which it was written; only the set for finding
            // repeats sorts its ends.
            picture_.lines.push_back({previous, dot, step});
          }
          previous = dot;
        }
      }
    }
    if (picture_.lines.empty()) return Where(picture_.lineNumber) + "level " + picture_.id + " has no lines";
    return {};
  }

  LevelPicture picture_;
  std::string_view fileName_;
  std::vector<TextRow> rows_;
  std::vector<StepLine> steps_;
  std::map<char, int> dotOfName_;
};

}  // namespace

LevelPictureReading ReadLevelPictures(std::string_view text, std::string_view fileName) {
  LevelPictureReading reading;
  // Clears what was read so far, so a reading with an error carries no pictures.
  const auto fail = [&](std::string error) {
    reading.pictures.clear();
    reading.error = std::move(error);
    return reading;
  };
  std::vector<PictureBuilder> builders;
  const auto lines = engine::SplitString(text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    const std::string where = std::string(fileName) + " line " + std::to_string(lineNumber) + ": ";
    // Without a "#" the find gives npos and the whole line is kept.
    const std::string_view line = Trimmed(lines[i].substr(0, lines[i].find('#')));
    if (line.empty()) continue;
    const auto words = Words(line);
    // Tested before the colon, so a level whose name contains ":" is not taken for a line of
    // steps.
    if (words.front() == "level") {
      LevelPicture header;
      header.lineNumber = lineNumber;
      if (words.size() != 5 && words.size() != 6)
        return fail(where + "a level begins with: level ID linear|diagonal NAME SLIDES [MOVES]");
      header.id = std::string(words[1]);
      if (words[2] != "linear" && words[2] != "diagonal") return fail(where + "a board is linear or diagonal");
      header.orientation = words[2] == "diagonal" ? 1 : 0;
      header.name = std::string(words[3]);
      if (!ReadNumber(words[4], header.slides) || header.slides < 1)
        return fail(where + "the slides that scramble the start are a number of 1 or more");
      if (words.size() == 6) {
        SolutionBounds moves;
        if (!ReadMoves(words[5], moves))
          return fail(where + "the fewest moves are a number of 1 or more, or bounds as 9-12");
        header.moves = moves;
      }
      builders.emplace_back(std::move(header), fileName);
      continue;
    }
    if (builders.empty()) return fail(where + "a picture begins with its \"level\" line");
    // A colon anywhere makes it a line of steps; what stands before the colon is checked later, in
    // BuildLines.
    if (line.find(':') != std::string_view::npos) {
      builders.back().AddSteps({line, lineNumber});
    } else if (words.size() == 2 || words.size() == 3) {
      builders.back().AddRow({words[0], words[1], words.size() == 3 ? words[2] : std::string_view{}, lineNumber});
    } else {
      return fail(where + "a row holds its colours, its dot names and perhaps its start, as 1.1 a.b .11");
    }
  }
  if (builders.empty()) return fail(std::string(fileName) + ": holds no pictures");
  for (PictureBuilder& builder : builders) {
    std::string error;
    reading.pictures.push_back(builder.Finish(error));
    if (!error.empty()) return fail(error);
  }
  return reading;
}

}  // namespace lumevard
