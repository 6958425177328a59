#pragma once
#include "engine/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// A dot of the target silhouette, on the board and on the level browser's thumbnails.
class SilhouetteCircleInfo : public engine::Behaviour {
 public:
  engine::SpriteRenderer* sr = nullptr;
  int row = 0;        // the level's cell, without the ghost ring
  int column = 0;
  int colorCode = 0;  // 1..9
};

}  // namespace lumevard
