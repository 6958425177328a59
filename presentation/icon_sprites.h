#pragma once
#include "engine/sprite.h"

namespace lumevard {

// Icons painted in code, white so the theme tints them: each is an outline when `filled` is false
// and a solid shape when it is true, `size` pixels square, made once and kept.
engine::SpritePtr StarIcon(int size, bool filled);   // five points, softly rounded
engine::SpritePtr HeartIcon(int size, bool filled);

}  // namespace lumevard
