#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace engine {

enum class SpriteDrawMode { SIMPLE, SLICED, TILED };

// One rectangle of a drawn sprite: where it lies in the sprite's local space (world units, the
// pivot at the origin) and which texture pixels it shows (y down from the texture's top, so the
// top of `texels` is the top of `local`).
struct SpritePiece {
  Rect local;
  Rect texels;
};

// The area a sprite covers: its own size when simple (or when `size` is zero), else `size`.
Rect SpriteLocalBounds(const Sprite& sprite, SpriteDrawMode mode, Vector2 size);

// Simple: one piece. Sliced: corners keep their size, edges stretch along their length, the
// centre stretches both ways; borders wider than the size shrink together. Tiled: corners as
// sliced, edges and centre repeat at their own size, the last tile cut.
std::vector<SpritePiece> SpritePieces(const Sprite& sprite, SpriteDrawMode mode, Vector2 size);

}  // namespace engine
