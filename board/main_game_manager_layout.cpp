#include <cmath>
#include <string>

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

constexpr float kUnit = kWorldUnitsPerReferencePixel;
constexpr int kDotOrder = 3;
constexpr int kShadowOrder = 0;
constexpr float kBackgroundBleed = 0.5f;  // world units the background reaches under the frame
constexpr float kPanelSpriteSize = 0.1f;  // the outside panels' and the mask's sprites are this wide
constexpr float kPanelOverlap = 0.03f;    // world units the outside panels reach under the frame
constexpr float kPieceOverlap = 2;        // pixels a diagonal frame's side reaches under each corner

float PixelWidth(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.width : 0.f; }
float PixelHeight(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.height : 0.f; }

// A preset's picture by index; null when the preset has fewer.
engine::SpritePtr PresetSprite(const std::vector<engine::SpritePtr>& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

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

CircleElement* MainGameManager::CellAt(GridCell cell) const {
  const int index = cell.row * column + cell.column;
  if (cell.row < 0 || cell.row >= row || cell.column < 0 || cell.column >= column) return nullptr;
  return circleObjs[static_cast<std::size_t>(index)];
}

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
  dotWidth_ = std::round(PixelWidth(emptyDot));
  dotHeight_ = std::round(PixelHeight(emptyDot));
  layout_ = ComputeBoardLayout(board, dotWidth_, dotHeight_, viewWidth);
  const float w = dotWidth_, h = dotHeight_;
  const auto o = static_cast<float>(layout_.pitchX), q = static_cast<float>(layout_.pitchY);

  activeCircleCount = 0;
  for (int k = 0; k < board.CellCount(); ++k) {
    const GridCell cell = board.CellAt(k);
    CircleElement& element = CellObject(k);
    engine::Object& object = element.object();
    object.name = "Circle " + std::to_string(cell.row) + "_" + std::to_string(cell.column);
    object.transform().localScale = {1, 1, 1};
    const bool ghost = board.IsGhost(cell);
    if (auto* collider = object.GetComponent<engine::BoxCollider>()) {
      collider->size = {o * kUnit, q * kUnit};
      collider->SetEnabled(!ghost);
    }
    element.shadowRen->sprite = preset.circleShadowSprite;
    element.shadowRen->color = preset.circleShadowColor;
    engine::Transform& shadow = element.shadowRen->transform();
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
    if (!hidden) ++activeCircleCount;
  }
  for (std::size_t k = static_cast<std::size_t>(board.CellCount()); k < circleObjs.size(); ++k) {
    circleObjs[k]->object().SetActive(false);
    circleObjs[k]->object().name = "Unused";
  }

  FitBoardToView();
}

void MainGameManager::FollowScreenSize() {
  if (fittedWidth_ < 0 || (engine::Screen::width == fittedWidth_ && engine::Screen::height == fittedHeight_)) return;
  if (currentGameData) FitBoardToView();
}

void MainGameManager::FitBoardToView() {
  fittedWidth_ = engine::Screen::width;
  fittedHeight_ = engine::Screen::height;
  const ThemeContainer::ThemePreset& preset = *CurrentPreset();
  const BoardGrid board = grid();
  const int viewWidth = ReferenceViewWidth(fittedWidth_, fittedHeight_);
  layout_ = ComputeBoardLayout(board, dotWidth_, dotHeight_, viewWidth);
  const auto o = static_cast<float>(layout_.pitchX), q = static_cast<float>(layout_.pitchY);
  const float s = layout_.scale;
  circleContainer->transform().localScale = {s, s, 1};
  if (silhouetteContainer) silhouetteContainer->transform().localScale = circleContainer->transform().localScale;
  moveLimitX = layout_.moveLimitX;
  moveLimitY = layout_.moveLimitY;
  if (spriteMask)
    spriteMask->transform().localScale = {o * s * static_cast<float>(column - 2) * 0.1f,
                                          q * s * static_cast<float>(row - 2) * 0.1f, 1};
  if (isDiagonal && board.CellCount() >= 2) {
    // The diagonal's step as the screen shows it, from the cells themselves.
    const engine::Vector3 v = circleObjs[1]->transform().position() - circleObjs[0]->transform().position();
    directionAngle = SignedAngleBetween({v.x, v.y, 0}, {1, 0, 0}, {0, 0, -1});
    moveLimitDiagonal = engine::Vector2(v.x, v.y).Magnitude();
    moveLimitDiagonalX = std::fabs(v.x);
    moveLimitDiagonalY = std::fabs(v.y);
    layout_.directionAngle = directionAngle;
    layout_.moveLimitDiagonal = moveLimitDiagonal;
    layout_.moveLimitDiagonalX = moveLimitDiagonalX;
    layout_.moveLimitDiagonalY = moveLimitDiagonalY;
  }

  const float areaWidth = layout_.levelAreaWidth, areaHeight = layout_.levelAreaHeight;
  const float bw = s * areaWidth, bh = s * areaHeight;
  if (isDiagonal) {
    LayOutDiagonalFrame(preset, areaWidth, areaHeight);
  } else {
    LayOutFrame(preset, bw, bh);
  }
  LayOutOutsidePanels(preset, viewWidth, bw, bh);
  LayOutBackground(preset, viewWidth, bw, bh);
}

void MainGameManager::LayOutFrame(const ThemeContainer::ThemePreset& preset, float bw, float bh) {
  if (framesGlobalContainer) framesGlobalContainer->SetActive(true);
  if (diagonalFrameContainer) diagonalFrameContainer->object().SetActive(false);
  if (!linearFrame) return;
  linearFrame->object().SetActive(true);
  linearFrame->sprite = preset.linearFrameSprite;
  linearFrame->drawMode = engine::SpriteDrawMode::SLICED;
  linearFrame->size = {bw, bh};
  linearFrame->color = preset.insidePanelsColor;
}

void MainGameManager::LayOutDiagonalFrame(const ThemeContainer::ThemePreset& preset, float K, float M) {
  if (linearFrame) linearFrame->object().SetActive(false);
  if (framesGlobalContainer) framesGlobalContainer->SetActive(true);
  if (!diagonalFrameContainer) return;
  diagonalFrameContainer->object().SetActive(true);
  diagonalFrameContainer->localScale = circleContainer->transform().localScale;
  const std::vector<engine::SpritePtr>& sprites = preset.diagonalFrameSprites;

  // Corners and sides: piece, place, sprite.
  struct Fixed {
    float x, y;
    std::size_t sprite;
  };
  const Fixed fixed[6] = {{-K / 2, M / 2, 0}, {K / 2, M / 2, 2}, {-K / 2, -M / 2, 5},
                          {K / 2, -M / 2, 7}, {-K / 2, 0, 3},    {K / 2, 0, 4}};
  for (std::size_t i = 0; i < 6; ++i) {
    engine::SpriteRenderer* piece = diagonalStaticPieces[i];
    if (!piece) continue;
    piece->sprite = PresetSprite(sprites, fixed[i].sprite);
    piece->color = preset.insidePanelsColor;
    piece->transform().localPosition = {fixed[i].x, fixed[i].y, 0};
  }
  // The sides stretch between the corners.
  const float sideHeight = PixelHeight(PresetSprite(sprites, 3));
  if (sideHeight > 0) {
    // A hair longer, so no seam shows where a side meets its corners.
    const float t =
        (M * 100 - PixelHeight(PresetSprite(sprites, 0)) - PixelHeight(PresetSprite(sprites, 5)) + 2 * kPieceOverlap) /
        sideHeight;
    for (std::size_t side : {4u, 5u})
      if (diagonalStaticPieces[side]) diagonalStaticPieces[side]->transform().localScale = {1, t, 1};
  }

  // The middle pieces frame the lowered columns, one pair per pair of columns.
  const int levelColumns = column - 2;
  const int pairs = levelColumns >= 2 ? levelColumns / 2 : 0;
  const float stepPixels = diagonalSprites.empty() ? 0.f : PixelWidth(diagonalSprites[0]);
  const int order = diagonalStaticPieces[0] ? diagonalStaticPieces[0]->sortingOrder : 0;
  float x = -K / 2 + PixelWidth(PresetSprite(sprites, 0)) * kUnit + stepPixels * kUnit / 2;
  for (int n = 0; n < pairs; ++n, x += stepPixels * kUnit) {
    for (int half = 0; half < 2; ++half) {
      const auto index = static_cast<std::size_t>(2 * n + half);
      if (index == diagonalFramePieces.size()) {
        engine::Object* made = diagonalFrameContainer->object().CreateChild("Frame");
        diagonalFramePieces.push_back(made->AddComponent<engine::SpriteRenderer>());
      }
      engine::SpriteRenderer* piece = diagonalFramePieces[index];
      piece->sprite = PresetSprite(sprites, half == 0 ? 1 : 6);
      piece->color = preset.insidePanelsColor;
      piece->sortingOrder = order;
      piece->transform().localPosition = {x, half == 0 ? M / 2 : -M / 2, 0};
      piece->transform().localScale = {1, 1, 1};
      piece->object().name = "Frame " + std::to_string(index);
      piece->object().SetActive(true);
    }
  }
  for (std::size_t i = static_cast<std::size_t>(2 * pairs); i < diagonalFramePieces.size(); ++i) {
    diagonalFramePieces[i]->object().SetActive(false);
    diagonalFramePieces[i]->object().name = "Unused";
  }
}

void MainGameManager::LayOutOutsidePanels(const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
                                          float bh) {
  const float d = static_cast<float>(viewWidth);
  const float W = d * kUnit;
  const float H = W - bw;
  const float viewHeight = kReferenceViewHeight * kUnit;
  const float scaleToWorld = 1 / kPanelSpriteSize;
  // Each panel reaches a little under the frame, so no seam shows where the panels and the frame meet.
  const engine::Vector3 sidePlace{-(bw / 2 + H / 4) + kPanelOverlap / 2, 0, 0};
  const engine::Vector3 sideScale{(H / 2 + kPanelOverlap) * scaleToWorld, (bh + 2 * kPanelOverlap) * scaleToWorld, 1};
  const engine::Vector3 edgePlace{0, bh / 2 + (viewHeight - bh) / 4 - kPanelOverlap / 2, 0};
  const engine::Vector3 edgeScale{W * scaleToWorld, ((viewHeight - bh) / 2 + kPanelOverlap) * scaleToWorld, 1};
  const engine::Vector3 places[4] = {sidePlace, {-sidePlace.x, 0, 0}, edgePlace, {0, -edgePlace.y, 0}};
  for (std::size_t i = 0; i < frameSides.size(); ++i) {
    engine::SpriteRenderer* panel = frameSides[i];
    if (!panel) continue;
    panel->color = preset.outsidePanelsColor;
    panel->transform().localPosition = places[i];
    panel->transform().localScale = i < 2 ? sideScale : edgeScale;
  }
}

void MainGameManager::LayOutBackground(const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
                                       float bh) {
  if (!gameplayBackground) return;
  gameplayBackground->sprite = preset.backgroundSprite;
  gameplayBackground->color = preset.backgroundColor;
  gameplayBackground->drawMode = preset.backgroundDrawMode;
  engine::Transform& place = gameplayBackground->transform();
  if (preset.backgroundDrawMode == engine::SpriteDrawMode::SIMPLE) {
    const float spriteWidth = PixelWidth(preset.backgroundSprite), spriteHeight = PixelHeight(preset.backgroundSprite);
    place.localScale = {spriteWidth > 0 ? static_cast<float>(viewWidth) / spriteWidth : 1,
                        spriteHeight > 0 ? kReferenceViewHeight / spriteHeight : 1, 1};
  } else {
    place.localScale = {1, 1, 1};
    gameplayBackground->size = {bw + kBackgroundBleed, bh + kBackgroundBleed};
  }
}

}  // namespace lumevard
