#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"

namespace lumevard {

// The triangle wave of the endless motions: rises from 0 to 1 over 0..1, falls back over 1..2,
// and repeats with period 2.
float BackAndForth(float t);

// An endless motion there and back again for as long as its object is enabled, on scaled time;
// each enabling starts again from the curve's start.
class BackAndForthAnimator : public engine::Behaviour {
 public:
  float speed = 1;  // half swings per second
  engine::Curve easing = engine::Curve::Linear(0, 0, 1, 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shows the motion at this value of the curve.
  virtual void Show(float curveValue) = 0;

 private:
  engine::Routine Move();

  engine::RoutineHandle motion;
};

}  // namespace lumevard
