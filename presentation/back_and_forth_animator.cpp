/*
 * Runs a routine that passes the eased wave to Show once a frame, started on enable and stopped on
 * disable.
 */
#include "presentation/back_and_forth_animator.h"

#include <cmath>

#include "engine/time.h"

namespace lumevard {

float BackAndForth(float t) {
  const float m = std::fmod(t, 2.f);
  // fmod keeps the sign of t: -0.5 is shifted to 1.5, which gives 0.5.
  const float phase = m < 0 ? m + 2 : m;
  return phase <= 1 ? phase : 2 - phase;
}

void BackAndForthAnimator::OnEnable() {
  StopRoutine(motion);
  motion = StartRoutine(Move());
}

void BackAndForthAnimator::OnDisable() {
  StopRoutine(motion);
  motion = {};
}

engine::Routine BackAndForthAnimator::Move() {
  float t = 0;
  while (true) {
    Show(easing.Evaluate(BackAndForth(t)));
    co_await engine::NextFrame{};
    // Kept within one period so a long-shown object keeps its precision.
    t = std::fmod(t + engine::Time::smoothDeltaTime * speed, 2.f);
  }
}

}  // namespace lumevard
