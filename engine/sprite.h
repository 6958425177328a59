#pragma once
#include <memory>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// Nine-slice borders of a sprite, in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture shown at 100 pixels per world unit (1024 reference pixels fill the view's
// height). `rect` is in texture pixels with y measured down from the texture's top row; `pivot`
// is the sprite's origin within the rect, (0, 0) its lower left and (1, 1) its upper right.
struct Sprite {
  static constexpr float kPixelsPerUnit = 100.f;

  std::shared_ptr<Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kPixelsPerUnit;
  SpriteBorder border;

  // A sprite showing the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteBorder border = {},
                                        Vector2 pivot = {0.5f, 0.5f});
  // Size in world units.
  Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
