#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// A small hint popup of the game screen (the joker hint over the swap button, the publish hint):
// it is shown by switching its object on. Until its animation arrives, closing hides it at once.
class SwapMiniPopupAnimator : public engine::Behaviour {
 public:
  void StopAnim();
};

}  // namespace lumevard
