/*
 * Sets the local rotation outright from the curve value, replacing any rotation the object had
 * before.
 */
#include "presentation/arc_rotation_animator.h"

#include "engine/transform.h"

namespace lumevard {

void ArcRotationAnimator::Show(float curveValue) { transform().localRotation = curveValue * angle; }

}  // namespace lumevard
