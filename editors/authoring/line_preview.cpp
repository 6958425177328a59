/*
 * Play loads the steps and hides the lines; each Advance then moves one clock from 0 to 1 and
 * writes its eased value to the present step's lines.
 */
#include "editors/authoring/line_preview.h"

#include <algorithm>

namespace lumevard {

void LinePreview::Play(const std::vector<int>& steps) {
  steps_ = steps;
  masks_.assign(steps.size(), 0.f);
  lastStep_ = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
  running_ = !steps.empty();
  step_ = 0;
  time_ = 0;
}

void LinePreview::Advance(float seconds) {
  if (!running_) return;
  // Negative time counts as 0. A frame of 0.2 seconds adds 0.5; time beyond 1 is cut off, not
  // carried into the next step.
  time_ = std::min(time_ + std::max(seconds, 0.f) * kStepsPerSecond, 1.f);
  for (std::size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i] == step_) masks_[i] = easing_.Evaluate(time_);
  if (time_ < 1) return;
  time_ = 0;
  if (++step_ > lastStep_) running_ = false;
}

}  // namespace lumevard
