/*
 * Turns the current level into a grid of cell objects and fits that grid to the screen.
 * CirclesGridLayout sets the grid's size, places the cells in unscaled units and ends by calling
 * FitBoardToView, which scales the containers and derives the mask, the move limits and the frame.
 * When the screen changes size, FollowScreenSize repeats just the fitting, so the cells and their
 * colours stay as they are. Cell objects are kept in circleObjs and reused from board to board.
 */
#include <cmath>
#include <string>

#include "board/board_frame_layout.h"
#include "board/circle_element.h"
#include "board/drag_direction.h"
#include "board/main_game_manager.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"

namespace lumevard {

namespace {

// Sizes and positions are worked out in reference pixels and multiplied by this as they are handed
// to the engine.
constexpr float kUnit = kWorldUnitsPerReferencePixel;
constexpr int kDotOrder = 3;
constexpr int kShadowOrder = 0;

float PixelWidth(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.width : 0.f; }
float PixelHeight(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.height : 0.f; }

}  // namespace

// Returns the cell at this index, making it if the list ends there. A new cell is appended, so
// indexes must be asked for in ascending order without gaps; the loop in CirclesGridLayout does
// so.
CircleElement& MainGameManager::CellObject(int index) {
  if (index < static_cast<int>(circleObjs.size())) return *circleObjs[static_cast<std::size_t>(index)];
  engine::Object* cell = circleContainer->CreateChild("Circle");
  auto* element = cell->AddComponent<CircleElement>();
  cell->AddComponent<engine::BoxCollider>()->isTrigger = true;
  engine::Object* shadow = cell->CreateChild("Shadow");
  element->shadowRen = shadow->AddComponent<engine::SpriteRenderer>();
  element->shadowRen->sortingOrder = kShadowOrder;
  element->shadowRen->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
  circleObjs.push_back(element);
  return *element;
}

// Cells lie row after row: with 7 columns, cell {2, 3} is index 17. Row and column are tested
// separately, because {0, 7} would otherwise pass as index 7, the first cell of the next row.
// Outside the grid the result is null.
CircleElement* MainGameManager::CellAt(GridCell cell) const {
  const int index = cell.row * column + cell.column;
  if (cell.row < 0 || cell.row >= row || cell.column < 0 || cell.column >= column) return nullptr;
  return circleObjs[static_cast<std::size_t>(index)];
}

// The code indexes the preset's colours and sprites directly, with entry 0 being the empty cell.
// The preset must exist and the code must lie within both lists; neither is checked here.
void MainGameManager::PaintCell(CircleElement& cell, int code) const {
  const ThemeContainer::ThemePreset& preset = *CurrentPreset();
  const auto k = static_cast<std::size_t>(code);
  cell.SetColorAndColorCode(code, preset.circleColors[k], preset.circleSprites[k]);
}

void MainGameManager::CirclesGridLayout() {
  const ThemeContainer::ThemePreset& preset = *CurrentPreset();
  const BoardGrid board = grid();
  isDiagonal = board.isDiagonal();
  row = board.gridRows();
  column = board.gridColumns();
  const int viewWidth = ReferenceViewWidth(engine::Screen::width, engine::Screen::height);
  const engine::SpritePtr& emptyDot = preset.circleSprites[0];
  // The empty dot's sprite sets the size for the whole grid, rounded to whole pixels. A missing
  // sprite gives 0.
  dotWidth_ = std::round(PixelWidth(emptyDot));
  dotHeight_ = std::round(PixelHeight(emptyDot));
  // Needed here for the pitches. FitBoardToView computes the layout again from the dot sizes kept
  // above, so it can also run on its own.
  layout_ = ComputeBoardLayout(board, dotWidth_, dotHeight_, viewWidth);
  const float w = dotWidth_, h = dotHeight_;
  const auto o = static_cast<float>(layout_.pitchX), q = static_cast<float>(layout_.pitchY);

  activeCircleCount = 0;
  for (int k = 0; k < board.CellCount(); ++k) {
    const GridCell cell = board.CellAt(k);
    CircleElement& element = CellObject(k);
    engine::Object& object = element.object();
    object.name = "Circle " + std::to_string(cell.row) + "_" + std::to_string(cell.column);
    // A reused cell may still carry a scale from an earlier board.
    object.transform().localScale = {1, 1, 1};
    const bool ghost = board.IsGhost(cell);
    if (auto* collider = object.GetComponent<engine::BoxCollider>()) {
      collider->size = {o * kUnit, q * kUnit};
      // Ghost cells are placed like the others, but with their collider off they cannot be picked
      // up by touch.
      collider->SetEnabled(!ghost);
    }
    element.shadowRen->sprite = preset.circleShadowSprite;
    element.shadowRen->color = preset.circleShadowColor;
    engine::Transform& shadow = element.shadowRen->transform();
    // Right by the height and down by the width, scaled: a dot of 100 by 100 pixels casts its
    // shadow 0.25 to the right and 0.25 below.
    shadow.localPosition = {h * 0.0025f, -w * 0.0025f, 0};
    shadow.localScale = {1, 1, 1};
    shadow.object().SetActive(true);  // empty cells cast one too
    element.shadowOffset = shadow.localPosition.xy();
    element.emptyShadowScale = preset.emptyCellShadowScale;
    element.Init(cell.row, cell.column, 0, emptyDot, preset.circleColors[0], kDotOrder);
    element.sr->maskInteraction = engine::MaskInteraction::VISIBLE_INSIDE_MASK;
    element.isOffScreen = ghost;
    const engine::Vector2 place = CellPosition(board, cell, w, h) * kUnit;
    object.transform().localPosition = {place.x, place.y, 0};
    const bool hidden = board.IsHidden(cell);
    object.SetActive(!hidden);
    // Counts the cells that are not hidden; a ghost cell that is not hidden counts too.
    if (!hidden) ++activeCircleCount;
  }
  // Cells left over from a larger board are switched off and kept. Going from 81 cells to 49 puts
  // 32 of them aside.
  for (std::size_t k = static_cast<std::size_t>(board.CellCount()); k < circleObjs.size(); ++k) {
    circleObjs[k]->object().SetActive(false);
    circleObjs[k]->object().name = "Unused";
  }

  // Comes last, because the diagonal fit measures the distance between cells that have just been
  // placed.
  FitBoardToView();
}

// A negative fitted width means no board has been fitted yet, so there is nothing to follow.
// Otherwise the fit runs again only when width or height differs from the last one.
void MainGameManager::FollowScreenSize() {
  if (fittedWidth_ < 0 || (engine::Screen::width == fittedWidth_ && engine::Screen::height == fittedHeight_)) return;
  if (currentGameData) FitBoardToView();
}

void MainGameManager::FitBoardToView() {
  // Remembering the size used here is what keeps FollowScreenSize from fitting again while the
  // screen stays the same.
  fittedWidth_ = engine::Screen::width;
  fittedHeight_ = engine::Screen::height;
  const ThemeContainer::ThemePreset& preset = *CurrentPreset();
  const BoardGrid board = grid();
  const int viewWidth = ReferenceViewWidth(fittedWidth_, fittedHeight_);
  layout_ = ComputeBoardLayout(board, dotWidth_, dotHeight_, viewWidth);
  const auto o = static_cast<float>(layout_.pitchX), q = static_cast<float>(layout_.pitchY);
  const float s = layout_.scale;
  circleContainer->transform().localScale = {s, s, 1};
  // Both containers share one scale, so the silhouette's dots stay under their cells after a
  // resize.
  if (silhouetteContainer) silhouetteContainer->transform().localScale = circleContainer->transform().localScale;
  moveLimitX = layout_.moveLimitX;
  moveLimitY = layout_.moveLimitY;
  // The mask leaves out one cell on each side, hence the 2. With 9 columns, a pitch of 100 and a
  // scale of 1, its width is 100 * 7 * 0.1 = 70.
  if (spriteMask)
    spriteMask->transform().localScale = {o * s * static_cast<float>(column - 2) * 0.1f,
                                          q * s * static_cast<float>(row - 2) * 0.1f, 1};
  if (isDiagonal && board.CellCount() >= 2) {
    // The diagonal's step as the screen shows it, from the cells themselves.
    const engine::Vector3 v = circleObjs[1]->transform().position() - circleObjs[0]->transform().position();
    // World positions include the container's scale, so this has to follow the scaling above. A
    // step of (3, -4) gives a limit of 5 along the diagonal, 3 across and 4 down.
    directionAngle = SignedAngleBetween({v.x, v.y, 0}, {1, 0, 0}, {0, 0, -1});
    moveLimitDiagonal = engine::Vector2(v.x, v.y).Magnitude();
    moveLimitDiagonalX = std::fabs(v.x);
    moveLimitDiagonalY = std::fabs(v.y);
    // The measured values replace the computed ones in layout_ too, so both places agree.
    layout_.directionAngle = directionAngle;
    layout_.moveLimitDiagonal = moveLimitDiagonal;
    layout_.moveLimitDiagonalX = moveLimitDiagonalX;
    layout_.moveLimitDiagonalY = moveLimitDiagonalY;
  }

  const float areaWidth = layout_.levelAreaWidth, areaHeight = layout_.levelAreaHeight;
  const float bw = s * areaWidth, bh = s * areaHeight;
  const BoardFrame frame = Frame();
  // The two frames take their size differently: for an area 700 wide at scale 0.5, the linear
  // frame receives 350, while the diagonal one receives 700 and the scale beside it.
  if (isDiagonal) {
    LayOutDiagonalFrame(frame, preset, areaWidth, areaHeight, column - 2, circleContainer->transform().localScale);
  } else {
    LayOutLinearFrame(frame, preset, bw, bh);
  }
  LayOutOutsidePanels(frame, preset, viewWidth, bw, bh);
  LayOutBackground(frame, preset, viewWidth, bw, bh);
}

BoardFrame MainGameManager::Frame() {
  return {framesGlobalContainer, linearFrame, diagonalFrameContainer, diagonalStaticPieces,
          &diagonalSprites,       &diagonalFramePieces, frameSides,        gameplayBackground};
}

}  // namespace lumevard
