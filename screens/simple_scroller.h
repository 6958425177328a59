#pragma once
#include "engine/behaviour.h"

namespace engine {
class Object;
}

namespace lumevard {

// A vertical list that scrolls by touch, such as the theme screen's list of themes. Until the
// list's own scrolling arrives it stands still, so every touch that ends on it is a tap.
class SimpleScroller : public engine::Behaviour {
 public:
  engine::Object* content = nullptr;  // holds the list's rows
  bool scrollEnabled = true;

  // True when the touch now ending is a tap on the list rather than a scroll or a long press.
  bool CheckClickable() const { return true; }
};

}  // namespace lumevard
