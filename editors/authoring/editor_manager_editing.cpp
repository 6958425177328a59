// The editing of the selected level: dots, lines and their steps, the start layout and the size.
#include <algorithm>
#include <charconv>
#include <optional>

#include "board/board_grid.h"
#include "board/board_size.h"
#include "board/shape_edits.h"
#include "editors/authoring/authoring_palette.h"
#include "editors/authoring/editor_manager.h"
#include "engine/log.h"

namespace lumevard {
namespace {

// The cell of (row, column), or -1 when the level has no editable cell there.
int CellOf(const GameData& level, int row, int column) {
  // The range test comes before the index is worked out, because a column past the edge would land
  // in the next row: with 4 columns, (0, 4) would become cell 4, which is (1, 0).
  if (row < 0 || column < 0 || row >= level.row || column >= level.column) return -1;
  const int cell = row * level.column + column;
  // Both arrays have to hold the cell, so callers can index shapeData or startLayout with the
  // result without a size check of their own.
  if (cell >= static_cast<int>(level.shapeData.size()) || cell >= static_cast<int>(level.startLayout.size())) return -1;
  if (IsHeldAside(level.row, level.column, level.orientation == 1, cell)) return -1;
  return cell;
}

// Takes the text only when all of it is a positive int: "12" gives 12, while "", "0", "-3", " 12",
// "12a" and a number too big for int give nothing.
std::optional<int> ReadSize(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

// Switching a tool off clears the choice only while that tool is still the current one, so the new
// tool's "on" may arrive before the old tool's "off" without being lost.
void EditorManager::OnToggleValueChanged(EditButtonType tool, bool isOn) {
  if (isOn) {
    currentEditButtonType = tool;
    // Picking the line tool forgets a first end clicked earlier, so the next click starts a new
    // line.
    if (tool == EditButtonType::SILHOUETTE_LINE) secondClickForLine = false;
  } else if (currentEditButtonType == tool) {
    currentEditButtonType.reset();
  }
}

// Sends the click to the edit of the current tool. The dot tools ignore lines, the eraser takes
// either kind, and the line tool turns a line round when it hits one but picks an end when it hits
// a dot.
void EditorManager::ClickBoardObject(const ShapeElement& hit) {
  if (!currentEditButtonType || !SelectedLevel()) return;
  const bool isLine = hit.shapeType == EditButtonType::SILHOUETTE_LINE;
  switch (*currentEditButtonType) {
    case EditButtonType::SILHOUETTE_CIRCLE:
      if (!isLine) AddSilhouetteCircle(hit.rowIndex, hit.columnIndex);
      break;
    case EditButtonType::SILHOUETTE_LINE:
      if (isLine) SwapLineStartEnd(hit);
      else AddSilhouetteLine(hit.rowIndex, hit.columnIndex);
      break;
    case EditButtonType::CIRCLE:
      if (!isLine) AddCircle(hit.rowIndex, hit.columnIndex);
      break;
    case EditButtonType::ERASER:
      EraseElement(hit);
      break;
  }
}

void EditorManager::StepLineUnderPointer(const ShapeElement& hit, int delta) {
  if (currentEditButtonType == EditButtonType::SILHOUETTE_LINE && hit.shapeType == EditButtonType::SILHOUETTE_LINE)
    AddNumToLineStateIndex(hit, delta);
}

void EditorManager::AddSilhouetteCircle(int rowIndex, int columnIndex) {
  GameData* level = SelectedLevel();
  const int cell = level ? CellOf(*level, rowIndex, columnIndex) : -1;
  if (cell < 0) return;
  // Tested before the dot is placed, since afterwards the cell is filled either way. Recolouring
  // an existing dot is therefore not logged as a new one.
  if (level->shapeData[static_cast<std::size_t>(cell)] <= 0) engine::Log::Info("New Silhouette Circle Added!");
  // The colour code is stored unchecked when it is chosen, so it is clamped here. A code of 0 or
  // less would read as an empty cell.
  PlaceShapeDot(*level, cell, std::clamp(currentColorCode, 1, kAuthoringColorCodes));
  Reselect();
}

// Draws a line in two clicks: the first stores the dot's number in firstLineIndex, the second
// appends the line at step 0. An empty cell is ignored and leaves a pending first end as it is.
void EditorManager::AddSilhouetteLine(int rowIndex, int columnIndex) {
  GameData* level = SelectedLevel();
  const int cell = level ? CellOf(*level, rowIndex, columnIndex) : -1;
  if (cell < 0 || level->shapeData[static_cast<std::size_t>(cell)] <= 0) return;
  const int dot = DotNumberAt(*level, cell);
  if (!secondClickForLine) {
    firstLineIndex = dot;
    secondClickForLine = true;
    return;
  }
  // Cleared before the checks below, so a refused second click also ends the line. Clicking dot 3
  // twice adds nothing, and the next click is a first end again.
  secondClickForLine = false;
  if (dot == firstLineIndex || FindLine(*level, firstLineIndex, dot)) return;
  level->lines.push_back({firstLineIndex, dot, 0});
  engine::Log::Info("New Silhouette Line Added!");
  Reselect();
}

// Exchanges the two ends in place, so the line keeps its step and its position in the list. A
// first end waiting for its second click is dropped.
void EditorManager::SwapLineStartEnd(const ShapeElement& se) {
  GameData* level = SelectedLevel();
  if (!level) return;
  if (GameData::Line* line = FindLine(*level, se.lineFrom, se.lineTo)) std::swap(line->lineFrom, line->lineTo);
  secondClickForLine = false;
  Reselect();
}

void EditorManager::AddCircle(int rowIndex, int columnIndex) {
  GameData* level = SelectedLevel();
  const int cell = level ? CellOf(*level, rowIndex, columnIndex) : -1;
  if (cell < 0) return;
  level->startLayout[static_cast<std::size_t>(cell)] = std::clamp(currentColorCode, 1, kAuthoringColorCodes);
  engine::Log::Info("New Circle Added!");
  Reselect();
}

// The cell must lie inside startLayout; callers check that first. An empty cell is left alone and
// logs nothing.
void EditorManager::EraseStartDot(GameData& level, int cell) {
  if (level.startLayout[static_cast<std::size_t>(cell)] <= 0) return;
  level.startLayout[static_cast<std::size_t>(cell)] = 0;
  engine::Log::Info("Circle Removed!");
}

void EditorManager::EraseSilhouetteDot(GameData& level, int cell) {
  if (level.shapeData[static_cast<std::size_t>(cell)] <= 0) return;
  // EraseShapeDot's result is used as the number of lines that went with the dot, giving one
  // message for each: a result of 2 logs two lines and then the circle.
  for (int removed = EraseShapeDot(level, cell); removed > 0; --removed) engine::Log::Info("Silhouette Line Removed!");
  engine::Log::Info("Silhouette Circle Removed!");
}

void EditorManager::EraseElement(const ShapeElement& se) {
  GameData* level = SelectedLevel();
  if (!level) return;
  if (se.shapeType == EditButtonType::SILHOUETTE_LINE) {
    RemoveLineAtIndex(se.lineFrom, se.lineTo);
    Reselect();
    return;
  }
  const int cell = CellOf(*level, se.rowIndex, se.columnIndex);
  if (cell < 0) return;
  // A CIRCLE element belongs to the start layout; the other dots belong to the shape. The array
  // chosen here serves only for the empty test, which returns before a needless Reselect.
  std::vector<int>& cells = se.shapeType == EditButtonType::CIRCLE ? level->startLayout : level->shapeData;
  if (cells[static_cast<std::size_t>(cell)] <= 0) return;
  if (se.shapeType == EditButtonType::CIRCLE) EraseStartDot(*level, cell);
  else EraseSilhouetteDot(*level, cell);
  Reselect();
}

// Does not call Reselect itself; EraseElement does so after it.
void EditorManager::RemoveLineAtIndex(int lineFrom, int lineTo) {
  GameData* level = SelectedLevel();
  if (!level) return;
  if (RemoveLine(*level, lineFrom, lineTo)) engine::Log::Info("Silhouette Line Removed!");
}

// Moves the line's step by num but not below 0: step 2 with +1 becomes 3, and step 0 with -1 stays
// 0.
void EditorManager::AddNumToLineStateIndex(const ShapeElement& se, int num) {
  GameData* level = SelectedLevel();
  if (!level) return;
  if (GameData::Line* line = FindLine(*level, se.lineFrom, se.lineTo))
    line->stateIndex = std::max(line->stateIndex + num, 0);
  secondClickForLine = false;
  Reselect();
}

void EditorManager::RevertDimentions() {
  if (const GameData* level = SelectedLevel()) {
    rowInputField = std::to_string(level->row);
    columnInputField = std::to_string(level->column);
  }
}

// Applies the size typed into the two fields. If either cannot be used, both go back to the
// level's own size; only a size over the limits is also reported.
void EditorManager::ChangeShapeDimentions() {
  if (!SelectedLevel()) return;
  const std::optional<int> rows = ReadSize(rowInputField);
  const std::optional<int> columns = ReadSize(columnInputField);
  if (!rows || !columns) {
    RevertDimentions();
    return;
  }
  if (*rows > kMaxBoardRows || *columns > kMaxLinearBoardColumns) {
    Report("A board has at most " + std::to_string(kMaxBoardRows) + " rows and " +
               std::to_string(kMaxLinearBoardColumns) + " columns",
           true);
    RevertDimentions();
    return;
  }
  ApplyNewDimentions(*rows, *columns);
}

void EditorManager::ApplyNewDimentions(int newRow, int newColumn) {
  GameData* level = SelectedLevel();
  // Callers can come here without ChangeShapeDimentions, so the limits are tested again. They also
  // keep the product of the new sizes small.
  if (!level || newRow < 1 || newColumn < 1 || newRow > kMaxBoardRows || newColumn > kMaxLinearBoardColumns) return;
  const bool diagonal = level->orientation == 1;
  const int oldColumns = level->column;
  // True for a cell the new size has no place for. A diagonal board also loses the odd columns of
  // its new last row: going from 5 rows to 4 drops row 4 and columns 1, 3 and so on of row 3.
  const auto dropped = [&](int i, int j) {
    return i >= newRow || j >= newColumn || (diagonal && i >= newRow - 1 && j % 2 == 1);
  };
  // Erasing first, in row-major order, keeps the dot numbers of the lines right at every step.
  for (int i = 0; i < level->row; ++i)
    for (int j = 0; j < oldColumns; ++j) {
      const int cell = i * oldColumns + j;
      if (!dropped(i, j) || cell >= static_cast<int>(level->shapeData.size())) continue;
      EraseSilhouetteDot(*level, cell);
      if (cell < static_cast<int>(level->startLayout.size())) EraseStartDot(*level, cell);
    }
  // Cells are numbered row by row, so a new width renumbers them and the arrays are rebuilt
  // instead of resized: going from 4 columns to 5, (1, 2) moves from index 6 to 7. Added cells
  // stay 0.
  std::vector<int> shape(static_cast<std::size_t>(newRow * newColumn), 0);
  std::vector<int> start(shape.size(), 0);
  for (int i = 0; i < std::min(level->row, newRow); ++i)
    for (int j = 0; j < std::min(oldColumns, newColumn); ++j) {
      const auto from = static_cast<std::size_t>(i * oldColumns + j);
      const auto to = static_cast<std::size_t>(i * newColumn + j);
      if (from < level->shapeData.size()) shape[to] = level->shapeData[from];
      if (from < level->startLayout.size()) start[to] = level->startLayout[from];
    }
  // The size changes only now, because the loops above still read the old rows and columns.
  level->row = newRow;
  level->column = newColumn;
  level->shapeData = std::move(shape);
  level->startLayout = std::move(start);
  Reselect();
}

}  // namespace lumevard
