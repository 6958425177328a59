#pragma once
#include <vector>

#include "engine/collider.h"
#include "engine/math.h"

namespace engine {

// Point queries against the colliders of the active scenes.
class Physics {
 public:
  // The collider under the point nearest the camera (smallest world z); at equal z the one made
  // last, as it is drawn over the others. Null when none.
  static Collider* OverlapPoint(Vector2 world);
  // Every collider under the point, nearest first.
  static std::vector<Collider*> OverlapPointAll(Vector2 world);
};

}  // namespace engine
