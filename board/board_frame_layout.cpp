/*
 * Places, sizes and tints the sprites that surround a board, through the pointers a BoardFrame
 * carries. The linear and the diagonal layout exclude each other: each switches the other's object
 * off, so the one called last is the one that shows. The outside panels and the background are
 * laid out by separate calls that read nothing from the frame calls. The only state kept between
 * calls is the scene itself and the pool of middle pieces, which the diagonal layout fills on
 * demand and reuses afterwards.
 */
#include "board/board_frame_layout.h"

#include <string>

#include "board/board_grid.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"

namespace lumevard {
namespace {

constexpr float kUnit = kWorldUnitsPerReferencePixel;
constexpr float kBackgroundBleed = 0.5f;  // world units the background reaches under the frame
constexpr float kPanelSpriteSize = 0.1f;  // the outside panels' sprites are this wide
constexpr float kPanelOverlap = 0.03f;    // world units the outside panels reach under the frame
constexpr float kPieceOverlap = 2;        // pixels a diagonal frame's side reaches under each corner

// A missing sprite measures 0, so callers can add sizes freely but must test one before dividing
// by it.
float PixelWidth(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.width : 0.f; }
float PixelHeight(const engine::SpritePtr& sprite) { return sprite ? sprite->rect.height : 0.f; }

// A preset's picture by index; null when the preset has fewer.
engine::SpritePtr PresetSprite(const std::vector<engine::SpritePtr>& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

// The container comes on and the diagonal frame goes off before the null test, so a board without
// a linear frame still loses the diagonal one.
void LayOutLinearFrame(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, float bw, float bh) {
  if (frame.framesGlobalContainer) frame.framesGlobalContainer->SetActive(true);
  if (frame.diagonalFrameContainer) frame.diagonalFrameContainer->object().SetActive(false);
  if (!frame.linearFrame) return;
  frame.linearFrame->object().SetActive(true);
  frame.linearFrame->sprite = preset.linearFrameSprite;
  // Sliced drawing takes its extent from size and keeps the sprite's borders at their own
  // thickness; scaling the transform instead would stretch the borders too.
  frame.linearFrame->drawMode = engine::SpriteDrawMode::SLICED;
  frame.linearFrame->size = {bw, bh};
  frame.linearFrame->color = preset.insidePanelsColor;
}

void LayOutDiagonalFrame(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, float K, float M,
                         int levelColumns, engine::Vector3 containerScale) {
  if (frame.linearFrame) frame.linearFrame->object().SetActive(false);
  if (frame.framesGlobalContainer) frame.framesGlobalContainer->SetActive(true);
  if (!frame.diagonalFrameContainer) return;
  frame.diagonalFrameContainer->object().SetActive(true);
  // K and M are unscaled, so the board's scale is applied once here, and the positions below are
  // local to the container and must not include it.
  frame.diagonalFrameContainer->localScale = containerScale;
  const std::vector<engine::SpritePtr>& sprites = preset.diagonalFrameSprites;

  // Corners and sides: piece, place, sprite.
  struct Fixed {
    float x, y;
    std::size_t sprite;
  };
  // The order follows diagonalStaticPieces: top left, top right, bottom left, bottom right, left
  // side, right side. The last number picks the picture from the preset, where 1 and 6 are left
  // out because the middle pieces use them for top and bottom.
  const Fixed fixed[6] = {{-K / 2, M / 2, 0}, {K / 2, M / 2, 2}, {-K / 2, -M / 2, 5},
                          {K / 2, -M / 2, 7}, {-K / 2, 0, 3},    {K / 2, 0, 4}};
  for (std::size_t i = 0; i < 6; ++i) {
    engine::SpriteRenderer* piece = frame.diagonalStaticPieces[i];
    if (!piece) continue;
    piece->sprite = PresetSprite(sprites, fixed[i].sprite);
    piece->color = preset.insidePanelsColor;
    piece->transform().localPosition = {fixed[i].x, fixed[i].y, 0};
  }
  // The sides stretch between the corners.
  const float sideHeight = PixelHeight(PresetSprite(sprites, 3));
  // Without a side picture there is no height to divide by, and the sides keep the scale they had.
  if (sideHeight > 0) {
    // A hair longer, so no seam shows where a side meets its corners.
    const float t =
        (M * 100 - PixelHeight(PresetSprite(sprites, 0)) - PixelHeight(PresetSprite(sprites, 5)) + 2 * kPieceOverlap) /
        sideHeight;
    for (std::size_t side : {4u, 5u})
      if (frame.diagonalStaticPieces[side]) frame.diagonalStaticPieces[side]->transform().localScale = {1, t, 1};
  }

  // The middle pieces frame the lowered columns, one pair per pair of columns.
  const int pairs = levelColumns >= 2 ? levelColumns / 2 : 0;
  const float stepPixels =
      !frame.diagonalSprites || frame.diagonalSprites->empty() ? 0.f : PixelWidth((*frame.diagonalSprites)[0]);
  if (!frame.diagonalFramePieces) return;
  std::vector<engine::SpriteRenderer*>& pieces = *frame.diagonalFramePieces;
  const int order = frame.diagonalStaticPieces[0] ? frame.diagonalStaticPieces[0]->sortingOrder : 0;
  // The first pair is centred half a step past the inner edge of the left corner picture; each
  // further pair stands one step to the right.
  float x = -K / 2 + PixelWidth(PresetSprite(sprites, 0)) * kUnit + stepPixels * kUnit / 2;
  for (int n = 0; n < pairs; ++n, x += stepPixels * kUnit) {
    for (int half = 0; half < 2; ++half) {
      const auto index = static_cast<std::size_t>(2 * n + half);
      // Indexes rise by one from 0 and the pool never shrinks, so an index is at most the pool's
      // size and one new piece is enough to make it valid.
      if (index == pieces.size()) {
        engine::Object* made = frame.diagonalFrameContainer->object().CreateChild("Frame");
        pieces.push_back(made->AddComponent<engine::SpriteRenderer>());
      }
      engine::SpriteRenderer* piece = pieces[index];
      // Half 0 is the top piece and half 1 the bottom one. Everything is set again on reused
      // pieces too, since the preset, the board size or the active state may differ from the last
      // call.
      piece->sprite = PresetSprite(sprites, half == 0 ? 1 : 6);
      piece->color = preset.insidePanelsColor;
      piece->sortingOrder = order;
      piece->transform().localPosition = {x, half == 0 ? M / 2 : -M / 2, 0};
      piece->transform().localScale = {1, 1, 1};
      piece->object().name = "Frame " + std::to_string(index);
      piece->object().SetActive(true);
    }
  }
  // Pieces beyond the present need stay in the pool, switched off. Going from 5 columns to 3
  // leaves pieces 0 and 1 on and turns 2 and 3 off.
  for (std::size_t i = static_cast<std::size_t>(2 * pairs); i < pieces.size(); ++i) {
    pieces[i]->object().SetActive(false);
    pieces[i]->object().name = "Unused";
  }
}

void LayOutOutsidePanels(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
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
  // Same order as frameSides; the first two entries take the side scale, the others the edge
  // scale.
  const engine::Vector3 places[4] = {sidePlace, {-sidePlace.x, 0, 0}, edgePlace, {0, -edgePlace.y, 0}};
  for (std::size_t i = 0; i < frame.frameSides.size(); ++i) {
    engine::SpriteRenderer* panel = frame.frameSides[i];
    if (!panel) continue;
    panel->color = preset.outsidePanelsColor;
    panel->transform().localPosition = places[i];
    panel->transform().localScale = i < 2 ? sideScale : edgeScale;
  }
}

void LayOutBackground(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
                      float bh) {
  if (!frame.gameplayBackground) return;
  frame.gameplayBackground->sprite = preset.backgroundSprite;
  frame.gameplayBackground->color = preset.backgroundColor;
  frame.gameplayBackground->drawMode = preset.backgroundDrawMode;
  engine::Transform& place = frame.gameplayBackground->transform();
  // A simple sprite is stretched to the whole view by its scale, so a picture 512 wide on a view
  // of 576 gets 1.125; a picture without a size keeps 1. The other modes follow the board instead,
  // through size, and need the scale back at 1.
  if (preset.backgroundDrawMode == engine::SpriteDrawMode::SIMPLE) {
    const float spriteWidth = PixelWidth(preset.backgroundSprite), spriteHeight = PixelHeight(preset.backgroundSprite);
    place.localScale = {spriteWidth > 0 ? static_cast<float>(viewWidth) / spriteWidth : 1,
                        spriteHeight > 0 ? kReferenceViewHeight / spriteHeight : 1, 1};
  } else {
    place.localScale = {1, 1, 1};
    frame.gameplayBackground->size = {bw + kBackgroundBleed, bh + kBackgroundBleed};
  }
}

}  // namespace lumevard
