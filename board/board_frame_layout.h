#pragma once
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "presentation/theme_container.h"

namespace engine {
class Object;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace lumevard {

// What surrounds a board of dots, the game's and the editor's alike: the linear frame or the
// diagonal one with its pooled middle pieces, the panels that fill the view around the board and
// the background. Sizes are world units of the board as the screen shows it.
struct BoardFrame {
  engine::Object* framesGlobalContainer = nullptr;
  engine::SpriteRenderer* linearFrame = nullptr;
  engine::Transform* diagonalFrameContainer = nullptr;
  std::array<engine::SpriteRenderer*, 6> diagonalStaticPieces{};  // corners and sides
  const std::vector<engine::SpritePtr>* diagonalSprites = nullptr;  // [0]: its width is the middle pieces' step
  std::vector<engine::SpriteRenderer*>* diagonalFramePieces = nullptr;  // grows, never shrinks
  std::array<engine::SpriteRenderer*, 4> frameSides{};  // left, right, top, bottom
  engine::SpriteRenderer* gameplayBackground = nullptr;
};

// The linear frame around a board of bw x bh.
void LayOutLinearFrame(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, float bw, float bh);
// The diagonal frame around a board of K x M before the board's scale `containerScale`, with a
// pair of middle pieces for each pair of its `levelColumns`.
void LayOutDiagonalFrame(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, float K, float M,
                         int levelColumns, engine::Vector3 containerScale);
// The panels left, right, above and below a board of bw x bh on a view `viewWidth` reference
// pixels wide.
void LayOutOutsidePanels(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
                         float bh);
void LayOutBackground(const BoardFrame& frame, const ThemeContainer::ThemePreset& preset, int viewWidth, float bw,
                      float bh);

}  // namespace lumevard
