/*
 * Lays a level out as positioned, coloured objects and tells which of them lie under a point.
 * Redraw first turns the pooled objects into spares, then fills cells, silhouette dots and lines
 * in that order: dots are made from the cells shown, and lines find their ends among the dots by
 * number. Positions are stored before the board's scale, so HitTest multiplies them by
 * containerScale to compare with its point. A level whose sizes do not agree leaves the board
 * empty.
 */
#include "editors/authoring/board_drawing.h"

#include <algorithm>
#include <cmath>

#include "board/board_grid.h"
#include "board/drag_direction.h"
#include "editors/authoring/authoring_palette.h"

namespace lumevard {
namespace {

constexpr engine::Color kLineColor{0.55f, 0.55f, 0.55f, 1};

engine::Color CodeColor(int code) {
  if (code < 0 || code >= static_cast<int>(kCircleIndexColors.size())) return kCircleIndexColors[0];
  return kCircleIndexColors[static_cast<std::size_t>(code)];
}

engine::Color Lighter(engine::Color c) {
  return {std::min(c.r + 0.2f, 1.f), std::min(c.g + 0.2f, 1.f), std::min(c.b + 0.2f, 1.f), std::min(c.a + 1.f, 1.f)};
}

template <class T>
T& PoolElement(std::vector<T>& pool, std::size_t i) {
  // Growing the pool may move its objects, so a reference from an earlier call on the same pool
  // must not be used after this.
  if (pool.size() <= i) pool.resize(i + 1);
  return pool[i];
}

void MakeSpare(BoardObject& object) {
  // Only these two fields are reset; position and element stay from the last use, so readers must
  // go by shown or by the line count.
  object.shown = false;
  object.name = "Unused";
}

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a;
  const float lengthSquared = engine::Vector2::Dot(ab, ab);
  // t is the place of the nearest point along the segment, held to 0..1 so that points beyond an
  // end measure to that end; a segment without length measures to a.
  const float t = lengthSquared > 0 ? std::clamp(engine::Vector2::Dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
  return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

void BoardDrawing::Clear() {
  for (auto& object : circleObjs) MakeSpare(object);
  for (auto& object : silhouetteShapes) MakeSpare(object);
  for (auto& line : silhouetteLines) MakeSpare(line.object);
  silhouetteLineCount = 0;
  rows = columns = 0;
}

void BoardDrawing::Redraw(const GameData& level, float aspect) {
  Clear();
  const int r = level.row;
  const int c = level.column;
  if (r <= 0 || c <= 0 || level.shapeData.size() != static_cast<std::size_t>(r * c) ||
      level.startLayout.size() != level.shapeData.size())
    return;
  rows = r;
  columns = c;
  const bool diagonal = level.orientation == 1;

  // Cells, in row-major order; the odd columns of a diagonal board stand half a pitch lower.
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) {
      const int cell = i * c + j;
      BoardObject& object = PoolElement(circleObjs, static_cast<std::size_t>(cell));
      object.name = "Circle " + std::to_string(i) + "_" + std::to_string(j);
      object.element = {level.shapeData[static_cast<std::size_t>(cell)], EditButtonType::CIRCLE, i, j, 0, 0};
      const float lowered = diagonal && j % 2 == 1 ? kPitchPixels / 2 : 0;
      // Pixels become units at 100 to 1, centred on the board. In a 5x5 level cell (0,0) stands at
      // -3.6, 3.6; a lowered column stands 0.9 further down.
      object.position = {kPitchPixels * (j - (c - 1) / 2.f) * 0.01f, (kPitchPixels * ((r - 1) / 2.f - i) - lowered) * 0.01f};
      object.shown = !IsHeldAside(r, c, diagonal, cell);
      object.color = CodeColor(level.startLayout[static_cast<std::size_t>(cell)]);
    }
  const float boardHeight = r * kPitchPixels + 80;
  const float fitWidth = std::nearbyint(aspect * 1024.f);
  // The tighter of width and height wins, up to 1.2. A 5x5 level at aspect 1 gives 1024/1080 =
  // 0.95 and 800/980 = 0.82, so 0.82.
  containerScale = std::clamp(std::min(fitWidth / (c * kPitchPixels + 180), 800.f / boardHeight), 0.f, 1.2f);

  // Silhouette dots, one per dot of the shape, numbered in the same order.
  std::size_t dots = 0;
  for (const BoardObject& cell : circleObjs) {
    // Spares left from a larger level and cells held aside are not shown, so they take no number;
    // a line's lineFrom and lineTo count only the remaining dots, from 1.
    if (!cell.shown || cell.element.value <= 0) continue;
    BoardObject& dot = PoolElement(silhouetteShapes, dots++);
    dot.element = {1, EditButtonType::SILHOUETTE_CIRCLE, cell.element.rowIndex, cell.element.columnIndex, 0, 0};
    dot.name = "Silhouette Circle " + std::to_string(dots);
    dot.position = cell.position;
    dot.color = Lighter(CodeColor(cell.element.value));
    dot.shown = true;
  }

  for (const GameData::Line& line : level.lines) {
    if (line.lineFrom < 1 || line.lineTo < 1 || line.lineFrom > static_cast<int>(dots) ||
        line.lineTo > static_cast<int>(dots))
      continue;  // the check names it; the board cannot draw it
    // A skipped line takes no slot, so the drawn lines stay packed at the front and HitTest can
    // stop at silhouetteLineCount.
    BoardLine& drawn = PoolElement(silhouetteLines, static_cast<std::size_t>(silhouetteLineCount));
    const engine::Vector2 start = silhouetteShapes[static_cast<std::size_t>(line.lineFrom - 1)].position;
    const engine::Vector2 end = silhouetteShapes[static_cast<std::size_t>(line.lineTo - 1)].position;
    drawn.object.element = {0, EditButtonType::SILHOUETTE_LINE, 0, 0, line.lineFrom, line.lineTo};
    drawn.object.name = "Silhouette Line " + std::to_string(silhouetteLineCount + 1);
    drawn.object.position = (start + end) * 0.5f;
    drawn.object.color = kLineColor;
    drawn.object.shown = true;
    drawn.start = start;
    drawn.end = end;
    drawn.angle = SignedAngleBetween(end - start, {1, 0, 0}, {0, 0, -1});
    const float length = engine::Vector2::Distance(start, end);
    const engine::Vector2 along = length > 0 ? (end - start) * (1 / length) : engine::Vector2{};
    drawn.stepLabelPosition = drawn.object.position - along * 0.1f;
    drawn.aLabelPosition = start + along * 0.35f;
    drawn.bLabelPosition = end - along * 0.35f;
    drawn.stateIndex = line.stateIndex;
    drawn.stepLabel = std::to_string(line.stateIndex);
    drawn.labelsShown = true;
    drawn.maskPercentage = 1;
    ++silhouetteLineCount;
  }
}

void BoardDrawing::OnVisibilityChanged(bool isOn) {
  // Redraw switches the labels of the lines it draws back on, so a hidden state has to be set
  // again after it.
  for (BoardLine& line : silhouetteLines) line.labelsShown = isOn;
}

std::vector<ShapeElement> BoardDrawing::HitTest(engine::Vector2 point) const {
  std::vector<ShapeElement> hits;
  // Half a dot in units: 100 pixels give 0.5 at scale 1, and 0.6 for a silhouette dot. Layers are
  // tested from the top down, which gives hits its order.
  const float radius = kCellPixels * 0.005f * containerScale;
  for (const BoardObject& cell : circleObjs)
    if (cell.shown && engine::Vector2::Distance(point, cell.position * containerScale) <= radius)
      hits.push_back(cell.element);
  for (const BoardObject& dot : silhouetteShapes)
    if (dot.shown && engine::Vector2::Distance(point, dot.position * containerScale) <= radius * kSilhouetteScale)
      hits.push_back(dot.element);
  for (int i = 0; i < silhouetteLineCount; ++i) {
    const BoardLine& line = silhouetteLines[static_cast<std::size_t>(i)];
    if (DistanceToSegment(point, line.start * containerScale, line.end * containerScale) <=
        kLineThickness / 2 * containerScale)
      hits.push_back(line.object.element);
  }
  return hits;
}

}  // namespace lumevard
