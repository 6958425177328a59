#pragma once
#include "engine/behaviour.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Keeps the two ends a line was stretched between; it does nothing in the game.
class LineScaleUpdater : public engine::Behaviour {
 public:
  engine::Transform* first = nullptr;
  engine::Transform* second = nullptr;

 private:
  [[maybe_unused]] float num = 0;
  [[maybe_unused]] engine::Transform* parentObj = nullptr;
};

}  // namespace lumevard
