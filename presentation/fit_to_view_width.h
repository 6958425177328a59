#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Shrinks its object evenly when the view is too narrow for content `contentWidth` reference
// pixels wide with `margin` on each side; at full size otherwise. Follows changes of the screen's
// size, also those made while it was hidden.
class FitToViewWidth : public engine::Behaviour {
 public:
  float contentWidth = 0;
  float margin = 0;

  // The scale that fits: 1 when the content fits, never more.
  static float FittingScale(float contentWidth, float margin, int screenWidth, int screenHeight);
  // The scale this object takes on a screen of that size.
  float ScaleFor(int screenWidth, int screenHeight) const {
    return FittingScale(contentWidth, margin, screenWidth, screenHeight);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Fit();

  int fittedWidth = -1;
  int fittedHeight = -1;
};

}  // namespace lumevard
