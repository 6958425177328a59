/*
 * Registers masks in a shared list while they are enabled and works out the area each one covers.
 * worldBounds takes the sprite's local rectangle through the transform, and PixelArea projects the
 * result through a camera view.
 */
#include "engine/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/enabled_list.h"
#include "engine/nine_slice.h"
#include "engine/transform.h"

namespace engine {
void SpriteMask::OnEnable() { EnabledList<SpriteMask>::Add(this); }
void SpriteMask::OnDisable() { EnabledList<SpriteMask>::Remove(this); }
const std::vector<SpriteMask*>& SpriteMask::enabledMasks() { return EnabledList<SpriteMask>::items(); }

Rect SpriteMask::worldBounds() const {
  const Rect local = sprite ? SpriteLocalBounds(*sprite, SpriteDrawMode::SIMPLE, {}) : Rect{-0.5f, -0.5f, 1, 1};
  const Affine2D m = transform().localToWorldMatrix();
  // Any corner can become the outermost once the object is turned or mirrored, so all four count.
  // A unit square turned by 45 degrees gets bounds about 1.41 wide.
  const Vector2 corners[4] = {m.Apply(Vector2{local.x, local.y}), m.Apply(Vector2{local.xMax(), local.y}),
                              m.Apply(Vector2{local.x, local.yMax()}), m.Apply(Vector2{local.xMax(), local.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect SpriteMask::PixelArea(const CameraView& view) const {
  const Rect w = worldBounds();
  const Vector2 topLeft = view.WorldToPixel({w.x, w.yMax()});
  const Vector2 bottomRight = view.WorldToPixel({w.xMax(), w.y});
  // Edges are rounded rather than the size, so masks that share an edge meet at the same pixel.
  return {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
          static_cast<int>(std::lround(bottomRight.x)), static_cast<int>(std::lround(bottomRight.y))};
}

}  // namespace engine
