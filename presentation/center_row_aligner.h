#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// What the centre aligners share: a row laid out once at the end of a frame in which a layout
// was asked for, however often it was asked.
class CenterRowAligner : public engine::Behaviour {
 public:
  float offset = 1;  // gap between neighbouring entries, in local x

 protected:
  void LateUpdate() final;
  virtual void LayOut() = 0;

  bool isAlign = false;  // a layout is due at the end of this frame
};

}  // namespace lumevard
