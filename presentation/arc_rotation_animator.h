#pragma once
#include "presentation/back_and_forth_animator.h"

namespace lumevard {

// Swings its object about z, from 0 to `angle` degrees and back, for as long as it is enabled.
class ArcRotationAnimator : public BackAndForthAnimator {
 public:
  float angle = 360;  // degrees

 protected:
  void Show(float curveValue) override;
};

}  // namespace lumevard
