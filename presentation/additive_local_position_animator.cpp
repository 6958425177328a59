/*
 * Places the object on the straight line from its local position at Awake to toPos; clamping stops
 * a curve that overshoots from passing either end.
 */
#include "presentation/additive_local_position_animator.h"

#include "engine/transform.h"

namespace lumevard {

void AdditiveLocalPositionAnimator::Awake() { initialPos = transform().localPosition; }

void AdditiveLocalPositionAnimator::Show(float curveValue) {
  transform().localPosition = initialPos + (toPos - initialPos) * engine::mathf::Clamp01(curveValue);
}

}  // namespace lumevard
