#include "editors/authoring/line_preview.h"

#include <algorithm>

namespace lumevard {

void LinePreview::Play(const std::vector<GameData::Line>& lines) {
  lines_ = lines;
  masks_.assign(lines.size(), 0.f);
  lastStep_ = 0;
  for (const GameData::Line& line : lines) lastStep_ = std::max(lastStep_, line.stateIndex);
  running_ = !lines.empty();
  step_ = 0;
  time_ = 0;
}

void LinePreview::Advance(float seconds) {
  if (!running_) return;
  time_ = std::min(time_ + std::max(seconds, 0.f) * kStepsPerSecond, 1.f);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].stateIndex == step_) masks_[i] = easing_.Evaluate(time_);
  if (time_ < 1) return;
  time_ = 0;
  if (++step_ > lastStep_) running_ = false;
}

}  // namespace lumevard
