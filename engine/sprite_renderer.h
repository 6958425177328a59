#pragma once
#include "engine/math.h"
#include "engine/nine_slice.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

// Draws a sprite tinted by `color` (alpha included). Sliced and tiled sprites cover `size` world
// units (zero: the sprite's own size). A material with "_Cutout" below 1 reveals the sprite from
// its centre outwards.
class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color;
  SpriteDrawMode drawMode = SpriteDrawMode::SIMPLE;
  Vector2 size;
  MaskInteraction maskInteraction = MaskInteraction::NONE;
  // Sliced and tiled: false leaves out the part between the borders, as for a frame round a window.
  bool fillCenter = true;

  // The area drawn, in the object's local space (before its transform).
  Rect localBounds() const;
  void Render(RenderContext& context) const override;
};

}  // namespace engine
