#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Gives the renderer on its object a fixed drawing order when it is created.
class SortingLayerHandler : public engine::Behaviour {
 public:
  int soritngOrder = 10;

 protected:
  void Awake() override;
};

}  // namespace lumevard
