#pragma once
#include "engine/math.h"
#include "presentation/back_and_forth_animator.h"

namespace lumevard {

// Bobs its object between where it was built and `toPos` (the far position itself, in the
// parent's space) for as long as it is enabled.
class AdditiveLocalPositionAnimator : public BackAndForthAnimator {
 public:
  engine::Vector3 toPos;

 protected:
  void Awake() override;
  void Show(float curveValue) override;

 private:
  engine::Vector3 initialPos;
};

}  // namespace lumevard
