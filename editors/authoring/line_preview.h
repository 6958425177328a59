#pragma once
#include <vector>

#include "engine/curve.h"

namespace lumevard {

// The preview of a level's closing drawing: the lines of each step revealed together over
// 0.4 seconds, steps in ascending order. It ends after the largest step, also when a step has
// no lines.
class LinePreview {
 public:
  static constexpr float kStepsPerSecond = 2.5f;

  explicit LinePreview(engine::Curve lineMoveEasing) : easing_(std::move(lineMoveEasing)) {}

  // Starts again from step 0 with every drawn line hidden; `steps` are the drawn lines' steps.
  void Play(const std::vector<int>& steps);
  void Stop() { running_ = false; }
  // One frame of `seconds`.
  void Advance(float seconds);

  bool running() const { return running_; }
  int step() const { return step_; }
  // How much of each drawn line shows, 0 to 1.
  const std::vector<float>& masks() const { return masks_; }

 private:

  engine::Curve easing_;
  std::vector<int> steps_;
  std::vector<float> masks_;
  bool running_ = false;
  int step_ = 0;
  int lastStep_ = 0;
  float time_ = 0;
};

}  // namespace lumevard
