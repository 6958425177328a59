#pragma once
#include "engine/math.h"
#include "presentation/back_and_forth_animator.h"

namespace lumevard {

class AnchorObject;

// Swings an arrow placed by its AnchorObject between two offsets (world units) for as long as it
// is enabled; the anchor, placing itself every frame, carries the arrow along.
class SwapArrowAnimator : public BackAndForthAnimator {
 public:
  engine::Vector2 fromPos;
  engine::Vector2 toPos;

 protected:
  void OnEnable() override;
  void Show(float curveValue) override;

 private:
  AnchorObject* anchor = nullptr;
};

}  // namespace lumevard
