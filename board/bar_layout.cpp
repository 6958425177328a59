/*
 * Fits the bars to the window: Place scales and positions the parts and records the window size it
 * used, and Update runs it again once the current size differs from that record.
 */
#include "board/bar_layout.h"

#include <algorithm>

#include "board/board_grid.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "presentation/builder_parts.h"

namespace lumevard {

float BarLayout::BarScale(int viewWidth) const {
  return std::min(1.f, static_cast<float>(std::max(viewWidth, 1)) / designWidth);
}

// Dividing by the scale undoes the bar's own shrinking: at 288 wide, scale 0.5, a part 40 from the
// right gets 144 / 0.5 - 40 = 248.
float BarLayout::SideX(int viewWidth, float fromSide, bool right) const {
  const float x = static_cast<float>(std::max(viewWidth, 1)) / 2 / BarScale(viewWidth) - fromSide;
  return right ? x : -x;
}

void BarLayout::Place() {
  placedWidth = engine::Screen::width;
  placedHeight = engine::Screen::height;
  const int viewWidth = ReferenceViewWidth(placedWidth, placedHeight);
  const float scale = BarScale(viewWidth);
  for (engine::Transform* part : scaled) part->localScale = {scale, scale, 1};
  for (const SidePlace& place : sidePlaces)
    place.part->localPosition.x = SideX(viewWidth, place.fromSide, place.right) * kReferencePixel;
}

void BarLayout::OnEnable() { Place(); }

void BarLayout::Update() {
  if (engine::Screen::width != placedWidth || engine::Screen::height != placedHeight) Place();
}

}  // namespace lumevard
