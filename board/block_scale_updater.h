#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Cancels its parent's scale each time it is shown, so that a block keeps its authored size on a
// scaled board. The parent is expected to scale alike along x and y; at a parent scale of 0 the
// block keeps the scale it has.
class BlockScaleUpdater : public engine::Behaviour {
 protected:
  void OnEnable() override;

 private:
  float scaleVal = 1;
};

}  // namespace lumevard
