#include "editors/authoring/shortest_solution.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <set>

#include "board/board_grid.h"
#include "board/move_direction.h"
#include "board/slide_model.h"

namespace lumevard {
namespace {

// The largest board: 7 x 6 cells.
constexpr int kMaxCells = 42;
constexpr int kColours = 6;  // empty and the five colours
// Every cell lies on at most three lines of two cells or more.
constexpr std::size_t kMaxLines = 3 * kMaxCells / 2 + 1;
constexpr std::size_t kMaxDirections = 3;
constexpr int kImpossible = std::numeric_limits<int>::max() / 2;

using Codes = std::array<std::uint8_t, kMaxCells>;

struct Line {
  int direction = 0;
  std::vector<int> cells;  // level indices, head to tail
};

// The board as the search sees it: the lines that slide, and which cells count for the solved
// test (a diagonal board's held-aside cells never do).
class SlideBoardModel {
 public:
  explicit SlideBoardModel(const GameData& level) : cellCount_(level.row * level.column) {
    const BoardGrid grid(level.row, level.column, level.orientation == 1);
    const std::vector<MoveDirection> directions =
        grid.isDiagonal() ? std::vector{MoveDirection::Y, MoveDirection::XY_LEFT, MoveDirection::XY_RIGHT}
                          : std::vector{MoveDirection::X, MoveDirection::Y};
    directionCount_ = static_cast<int>(directions.size());
    std::set<std::vector<int>> seen;
    for (int i = 0; i < grid.CellCount(); ++i) {
      const GridCell cell = grid.CellAt(i);
      if (!grid.TakesPart(cell)) continue;
      counts_.push_back(grid.LevelIndex(cell));
      for (int d = 0; d < directionCount_; ++d) {
        const std::vector<GridCell> picked = PickLine(grid, cell, directions[static_cast<std::size_t>(d)]);
        if (picked.empty()) continue;
        Line line{d, {}};
        for (std::size_t k = 1; k + 1 < picked.size(); ++k) line.cells.push_back(grid.LevelIndex(picked[k]));
        if (seen.insert(line.cells).second) lines_.push_back(std::move(line));
      }
    }
    const std::size_t n = lines_.size();
    crosses_.assign(n * n, false);
    std::vector<int> widest(static_cast<std::size_t>(directionCount_), 0);
    parallelsApart_.assign(static_cast<std::size_t>(directionCount_), true);
    linesOfCell_.assign(static_cast<std::size_t>(cellCount_), {});
    rankOfCell_.assign(static_cast<std::size_t>(cellCount_), {-1, -1, -1});
    std::array<int, kMaxDirections> ranks{};
    for (std::size_t a = 0; a < n; ++a) {
      const auto own = static_cast<std::size_t>(lines_[a].direction);
      for (int c : lines_[a].cells) {
        linesOfCell_[static_cast<std::size_t>(c)].push_back(static_cast<int>(a));
        rankOfCell_[static_cast<std::size_t>(c)][own] = ranks[own];
      }
      ++ranks[own];
      for (std::size_t b = 0; b < n; ++b) {
        if (a == b) continue;
        int shared = 0;
        for (int c : lines_[a].cells) shared += static_cast<int>(std::count(lines_[b].cells.begin(), lines_[b].cells.end(), c));
        crosses_[a * n + b] = shared > 0;
        const auto d = static_cast<std::size_t>(lines_[a].direction);
        if (lines_[a].direction == lines_[b].direction) {
          if (shared > 0) parallelsApart_[d] = false;
        } else {
          widest[d] = std::max(widest[d], shared);
        }
      }
    }
    widestCrossing_ = widest;
  }

  int cellCount() const { return cellCount_; }
  int directionCount() const { return directionCount_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<int>& countedCells() const { return counts_; }
  const std::vector<int>& linesOfCell(int cell) const { return linesOfCell_[static_cast<std::size_t>(cell)]; }
  // Which of its direction's lines runs through the cell, counted in that direction; -1: none.
  int RankOfLineThrough(int cell, int direction) const {
    return rankOfCell_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(direction)];
  }
  bool Crosses(int a, int b) const { return crosses_[static_cast<std::size_t>(a) * lines_.size() + static_cast<std::size_t>(b)]; }
  // Lines of one direction never share a cell, so their colours change only by the others.
  bool ParallelsApart(int direction) const { return parallelsApart_[static_cast<std::size_t>(direction)]; }
  // The most cells a line of another direction shares with one of this direction.
  int WidestCrossing(int direction) const { return widestCrossing_[static_cast<std::size_t>(direction)]; }

 private:
  int cellCount_;
  int directionCount_ = 0;
  std::vector<Line> lines_;
  std::vector<int> counts_;
  std::vector<bool> crosses_;
  std::vector<bool> parallelsApart_;
  std::vector<int> widestCrossing_;
  std::vector<std::vector<int>> linesOfCell_;
  std::vector<std::array<int, kMaxDirections>> rankOfCell_;
};

// A board packed three bits a cell: the key of the boards near the target.
struct PackedCodes {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  bool operator==(const PackedCodes&) const = default;
};

PackedCodes Pack(const Codes& codes, int cellCount) {
  PackedCodes packed;
  for (int i = 0; i < cellCount; ++i) {
    const auto bits = static_cast<std::uint64_t>(codes[static_cast<std::size_t>(i)]);
    if (i < 21) packed.low |= bits << (3 * i);
    else packed.high |= bits << (3 * (i - 21));
  }
  return packed;
}

// The key after the line's cells changed.
void Repack(PackedCodes& packed, const Codes& codes, const std::vector<int>& cells) {
  for (int i : cells) {
    const auto bits = static_cast<std::uint64_t>(codes[static_cast<std::size_t>(i)]);
    std::uint64_t& word = i < 21 ? packed.low : packed.high;
    const int shift = 3 * (i < 21 ? i : i - 21);
    word = (word & ~(std::uint64_t{7} << shift)) | bits << shift;
  }
}

Codes Unpack(const PackedCodes& packed, int cellCount) {
  Codes codes{};
  for (int i = 0; i < cellCount; ++i)
    codes[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(((i < 21 ? packed.low >> (3 * i) : packed.high >> (3 * (i - 21)))) & 7u);
  return codes;
}

// Every board within a few moves of the target with its fewest moves, found breadth first from
// the target, so that the search from the start only has to reach one of them. Open addressing
// in a table of fixed size: its memory is bounded whatever the board.
class TargetNeighbourhood {
 public:
  explicit TargetNeighbourhood(std::size_t capacity) : keys_(1024), distances_(1024, kFree), capacity_(capacity) {}

  // Fewest moves from the board to the target, or -1 when it is not held.
  int Distance(const PackedCodes& key) const {
    for (std::size_t i = Hash(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (distances_[i] == kFree) return -1;
      if (keys_[i] == key) return distances_[i];
    }
  }

  // False when the table is full or already holds the board.
  bool Add(const PackedCodes& key, int distance) {
    if (held_ >= capacity_) return false;
    if (2 * (held_ + 1) > keys_.size()) Grow();
    std::size_t i = Hash(key);
    for (; distances_[i] != kFree; i = (i + 1) & (keys_.size() - 1))
      if (keys_[i] == key) return false;
    keys_[i] = key;
    distances_[i] = static_cast<std::uint8_t>(distance);
    ++held_;
    return true;
  }

  bool Full() const { return held_ >= capacity_; }

 private:
  static constexpr std::uint8_t kFree = 0xff;

  void Grow() {
    std::vector<PackedCodes> keys(keys_.size() * 2);
    std::vector<std::uint8_t> distances(keys.size(), kFree);
    keys.swap(keys_);
    distances.swap(distances_);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (distances[j] == kFree) continue;
      std::size_t i = Hash(keys[j]);
      while (distances_[i] != kFree) i = (i + 1) & (keys_.size() - 1);
      keys_[i] = keys[j];
      distances_[i] = distances[j];
    }
  }

  std::size_t Hash(const PackedCodes& key) const {
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (keys_.size() - 1);
  }

  std::vector<PackedCodes> keys_;
  std::vector<std::uint8_t> distances_;
  std::size_t capacity_;
  std::size_t held_ = 0;
};

// Iterative deepening with a bound no shorter solution can beat: every wrong cell needs a move
// of a line through it, a line's colours change only by moves of lines that cross it, and a
// board not among those found near the target is further from it than they are.
class ShortestSolutionSearch {
 public:
  ShortestSolutionSearch(const GameData& level, const SearchLimits& limits)
      : model_(level), limits_(limits), nearTarget_(limits.nearTargetBoards) {
    for (std::size_t i = 0; i < level.shapeData.size() && i < target_.size(); ++i)
      target_[i] = static_cast<std::uint8_t>(level.shapeData[i]);
    targetColours_.assign(model_.lines().size(), {});
    for (std::size_t l = 0; l < model_.lines().size(); ++l)
      for (int c : model_.lines()[l].cells) ++targetColours_[l][target_[static_cast<std::size_t>(c)]];
    frontier_.push_back(Pack(target_, model_.cellCount()));
    nearTarget_.Add(frontier_.front(), 0);
  }

  SolutionBounds Run(Codes start, int knownUpper) {
    // Cells that never count take the target's codes, so that the boards near it are found.
    std::vector<bool> counted(static_cast<std::size_t>(model_.cellCount()), false);
    for (int c : model_.countedCells()) counted[static_cast<std::size_t>(c)] = true;
    for (int c = 0; c < model_.cellCount(); ++c)
      if (!counted[static_cast<std::size_t>(c)]) start[static_cast<std::size_t>(c)] = target_[static_cast<std::size_t>(c)];
    if (!SameColours(start)) return {-1, -1};
    nodes_ = 0;
    FindBoardsNearTarget(1);
    const int first = Bound(start);
    if (first >= kImpossible) return {-1, -1};
    if (knownUpper >= 0 && first >= knownUpper) return {knownUpper, knownUpper};
    int threshold = first;
    while (knownUpper < 0 || threshold < knownUpper) {
      // Meet in the middle: half the moves from the target, half from the start.
      FindBoardsNearTarget(threshold / 2);
      if (nearTarget_.Distance(Pack(start, model_.cellCount())) >= 0) return {Bound(start), Bound(start)};
      int next = kImpossible;
      const Outcome outcome = Deepen(start, Pack(start, model_.cellCount()), 0, threshold, -1, next);
      if (outcome == Outcome::kSolved) return {threshold, threshold};
      if (outcome == Outcome::kOutOfBudget) return {threshold, knownUpper};
      if (next >= kImpossible) return {-1, -1};
      threshold = next;
    }
    return {knownUpper, knownUpper};
  }

 private:
  enum class Outcome { kSolved, kRefuted, kOutOfBudget };

  bool SameColours(const Codes& codes) const {
    std::array<int, kColours> balance{};
    for (int c : model_.countedCells()) {
      ++balance[codes[static_cast<std::size_t>(c)]];
      --balance[target_[static_cast<std::size_t>(c)]];
    }
    return std::all_of(balance.begin(), balance.end(), [](int n) { return n == 0; });
  }

  // Breadth first from the target, layer by layer up to `depth` or until the table is full;
  // the layers finished are complete, so a board outside them is further.
  void FindBoardsNearTarget(int depth) {
    const int cells = model_.cellCount();
    while (nearTargetDepth_ < depth && !frontier_.empty() && !nearTarget_.Full()) {
      std::vector<PackedCodes> reached;
      for (const PackedCodes& key : frontier_) {
        const Codes codes = Unpack(key, cells);
        for (const Line& line : model_.lines())
          for (int places = 1; places < static_cast<int>(line.cells.size()); ++places) {
            Codes after = codes;
            Slide(after, line, places);
            const PackedCodes next = Pack(after, cells);
            if (nearTarget_.Add(next, nearTargetDepth_ + 1)) {
              reached.push_back(next);
            } else if (nearTarget_.Full() && nearTarget_.Distance(next) < 0) {
              frontier_.clear();  // the layer stays unfinished: what it holds is still exact
              return;
            }
          }
      }
      ++nearTargetDepth_;
      frontier_ = std::move(reached);
    }
  }

  int Bound(const Codes& codes) const {
    const int known = nearTarget_.Distance(Pack(codes, model_.cellCount()));
    if (known >= 0) return known;
    return std::max({nearTargetDepth_ + 1, WrongCellBound(codes), ColourBound(codes)});
  }

  // Wrong cells no two of which share a line each need a move of their own.
  int WrongCellBound(const Codes& codes) const {
    std::array<bool, kMaxLines> used{};
    int apart = 0;
    for (int c : model_.countedCells()) {
      const auto cell = static_cast<std::size_t>(c);
      if (codes[cell] == target_[cell]) continue;
      const std::vector<int>& through = model_.linesOfCell(c);
      if (through.empty()) return kImpossible;
      if (std::none_of(through.begin(), through.end(), [&](int l) { return used[static_cast<std::size_t>(l)]; })) {
        ++apart;
        for (int l : through) used[static_cast<std::size_t>(l)] = true;
      }
    }
    return apart;
  }

  // Per direction, the colours its worst line lacks, which only moves of crossing lines bring.
  std::array<int, kMaxDirections> ColourNeeds(const Codes& codes) const {
    std::array<int, kMaxDirections> needed{};
    for (std::size_t l = 0; l < model_.lines().size(); ++l) {
      const Line& line = model_.lines()[l];
      const int width = model_.WidestCrossing(line.direction);
      if (!model_.ParallelsApart(line.direction) || width == 0) continue;
      std::array<int, kColours> colours{};
      for (int c : line.cells) ++colours[codes[static_cast<std::size_t>(c)]];
      int lacking = 0;
      for (std::size_t k = 0; k < kColours; ++k) lacking += std::max(0, targetColours_[l][k] - colours[k]);
      int& worst = needed[static_cast<std::size_t>(line.direction)];
      worst = std::max(worst, (lacking + width - 1) / width);
    }
    return needed;
  }

  int ColourBound(const Codes& codes) const {
    const std::array<int, kMaxDirections> needed = ColourNeeds(codes);
    if (model_.directionCount() == 2) return RowsAndColumnsBound(codes, needed);
    int most = 0;
    int sum = 0;
    for (int d = 0; d < model_.directionCount(); ++d) {
      most = std::max(most, needed[static_cast<std::size_t>(d)]);
      sum += needed[static_cast<std::size_t>(d)];
    }
    // Each direction's lacks are met by moves of the other directions only.
    const int others = model_.directionCount() - 1;
    return others > 0 ? std::max(most, (sum + others - 1) / others) : most;
  }

  // On a board of rows and columns: the rows moved and the columns moved cover every wrong cell,
  // the rows' lacks take column moves and the columns' lacks row moves. The fewest moves over
  // every set of rows that could be moved.
  int RowsAndColumnsBound(const Codes& codes, const std::array<int, kMaxDirections>& needed) const {
    std::array<std::uint32_t, kMaxCells> wrongRowsOfColumn{};
    int columns = 0;
    int rows = 0;
    for (int c : model_.countedCells()) {
      const int row = model_.RankOfLineThrough(c, 0);
      const int column = model_.RankOfLineThrough(c, 1);
      rows = std::max(rows, row + 1);
      columns = std::max(columns, column + 1);
      if (codes[static_cast<std::size_t>(c)] == target_[static_cast<std::size_t>(c)]) continue;
      if (row < 0 || column < 0) return WrongCellBound(codes);
      wrongRowsOfColumn[static_cast<std::size_t>(column)] |= 1u << row;
    }
    const int columnMovesNeeded = needed[0];  // the rows lack what only columns bring
    const int rowMovesNeeded = needed[1];
    int best = kImpossible;
    for (std::uint32_t moved = 0; moved < (1u << rows); ++moved) {
      int columnsLeft = 0;
      for (int column = 0; column < columns; ++column)
        if (wrongRowsOfColumn[static_cast<std::size_t>(column)] & ~moved) ++columnsLeft;
      best = std::min(best, std::max(std::popcount(moved), rowMovesNeeded) + std::max(columnsLeft, columnMovesNeeded));
    }
    return best;
  }

  static void Slide(Codes& codes, const Line& line, int places) {
    std::array<std::uint8_t, kMaxCells> was{};
    const auto n = line.cells.size();
    for (std::size_t k = 0; k < n; ++k) was[k] = codes[static_cast<std::size_t>(line.cells[k])];
    for (std::size_t k = 0; k < n; ++k)
      codes[static_cast<std::size_t>(line.cells[(k + static_cast<std::size_t>(places)) % n])] = was[k];
  }

  Outcome Deepen(const Codes& codes, const PackedCodes& key, int moves, int threshold, int lastLine, int& next) {
    for (std::size_t l = 0; l < model_.lines().size(); ++l) {
      const int line = static_cast<int>(l);
      // Sliding one line twice running is one move; lines apart may go in either order, so
      // only one order is tried.
      if (line == lastLine || (lastLine >= 0 && line < lastLine && !model_.Crosses(line, lastLine))) continue;
      const Line& slid = model_.lines()[l];
      for (int places = 1; places < static_cast<int>(slid.cells.size()); ++places) {
        if (++nodes_ > limits_.boards) return Outcome::kOutOfBudget;
        Codes after = codes;
        Slide(after, slid, places);
        if (after == codes) continue;
        PackedCodes afterKey = key;
        Repack(afterKey, after, slid.cells);
        const int known = nearTarget_.Distance(afterKey);
        if (known >= 0 && moves + 1 + known <= threshold) return Outcome::kSolved;  // the rest is known
        // A board outside the boards near the target is further than they are; the finer bound
        // is worked out only when that does not already cut it off.
        int estimate = moves + 1 + (known >= 0 ? known : nearTargetDepth_ + 1);
        if (estimate <= threshold && known < 0) estimate = moves + 1 + Bound(after);
        if (estimate > threshold) {
          next = std::min(next, estimate);
          continue;
        }
        const Outcome outcome = Deepen(after, afterKey, moves + 1, threshold, line, next);
        if (outcome != Outcome::kRefuted) return outcome;
      }
    }
    return Outcome::kRefuted;
  }

  SlideBoardModel model_;
  SearchLimits limits_;
  TargetNeighbourhood nearTarget_;
  int nearTargetDepth_ = 0;
  std::vector<PackedCodes> frontier_;  // the last layer finished, to go on from
  Codes target_{};
  std::vector<std::array<int, kColours>> targetColours_;
  std::int64_t nodes_ = 0;
};

}  // namespace

struct ShortestSolutionMeter::Search : ShortestSolutionSearch {
  using ShortestSolutionSearch::ShortestSolutionSearch;
};

ShortestSolutionMeter::ShortestSolutionMeter(const GameData& level, const SearchLimits& limits) {
  const auto cells = static_cast<std::size_t>(level.row) * static_cast<std::size_t>(level.column);
  valid_ = level.row > 0 && level.column > 0 && cells <= static_cast<std::size_t>(kMaxCells) &&
           level.shapeData.size() == cells &&
           std::all_of(level.shapeData.begin(), level.shapeData.end(), [](int code) { return code >= 0 && code < kColours; });
  cells_ = cells;
  if (valid_) search_ = std::make_unique<Search>(level, limits);
}

ShortestSolutionMeter::~ShortestSolutionMeter() = default;

SolutionBounds ShortestSolutionMeter::Measure(const std::vector<int>& start, int knownUpper) {
  if (!valid_ || start.size() != cells_ ||
      !std::all_of(start.begin(), start.end(), [](int code) { return code >= 0 && code < kColours; }))
    return {-1, -1};
  Codes codes{};
  for (std::size_t i = 0; i < cells_; ++i) codes[i] = static_cast<std::uint8_t>(start[i]);
  return search_->Run(codes, knownUpper);
}

}  // namespace lumevard
