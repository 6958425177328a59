#pragma once
#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// A busy indicator: a row of dots in which the highlighted one moves on every 0.35 s for as long
// as the indicator is shown. It animates itself whenever its object is active; every showing
// starts again at the first dot.
class LoadingHandler : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.35f;  // of scaled time

  // Set in the scene.
  std::vector<engine::SpriteRenderer*> circles;    // in display order
  std::array<engine::SpritePtr, 2> toggleSprites;  // [0] the plain dot, [1] the highlighted dot

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();

  engine::RoutineHandle animation;
};

}  // namespace lumevard
