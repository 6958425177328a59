/*
 * Derives a scale from the screen's proportions and writes it to the object's local scale. Fit
 * records the size it used, and Update fits again only when the screen differs from that record.
 */
#include "presentation/fit_to_view_width.h"

#include <algorithm>

#include "engine/camera_view.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "presentation/builder_parts.h"

namespace lumevard {

float FitToViewWidth::FittingScale(float contentWidth, float margin, int screenWidth, int screenHeight) {
  const float needed = contentWidth + 2 * margin;
  // Nothing to fit, or no usable screen size, gives full size and avoids dividing by zero.
  if (needed <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float viewHeight = 2 * engine::CameraView::kDefaultOrthographicSize / kReferencePixel;
  const float viewWidth = viewHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // Content 700 wide with margins of 50 needs 800; a view 600 wide gives 0.75, and one 1000 wide
  // gives 1.
  return std::min(1.f, viewWidth / needed);
}

void FitToViewWidth::Awake() { Fit(); }

void FitToViewWidth::OnEnable() { Fit(); }

void FitToViewWidth::Update() {
  if (engine::Screen::width != fittedWidth || engine::Screen::height != fittedHeight) Fit();
}

void FitToViewWidth::Fit() {
  fittedWidth = engine::Screen::width;
  fittedHeight = engine::Screen::height;
  const float scale = ScaleFor(fittedWidth, fittedHeight);
  transform().localScale = {scale, scale, 1};
}

}  // namespace lumevard
