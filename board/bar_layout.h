#pragma once
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Transform;
}

namespace lumevard {

// Lays the game screen's bars out for the view's width, again whenever the window changes size:
// on views narrower than `designWidth` the bars (and what is scaled with them) shrink evenly,
// and the parts held at a side keep their distance from it. Reference pixels throughout.
class BarLayout : public engine::Behaviour {
 public:
  float designWidth = 576;
  // Shrunk with the bars.
  std::vector<engine::Transform*> scaled;
  // A part of a bar whose centre stands `fromSide` in from the left or the right side.
  struct SidePlace {
    engine::Transform* part = nullptr;
    float fromSide = 0;
    bool right = false;
  };
  std::vector<SidePlace> sidePlaces;

  // The bars' scale on a view `viewWidth` wide, and the x (in a bar's own units) of a point
  // `fromSide` in from a side.
  float BarScale(int viewWidth) const;
  float SideX(int viewWidth, float fromSide, bool right) const;
  void Place();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int placedWidth = -1;
  int placedHeight = -1;
};

}  // namespace lumevard
