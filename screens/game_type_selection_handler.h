#pragma once
#include "presentation/simple_button_handler.h"

namespace lumevard {

class GameScreensHandler;

// One of the home screen's five mode buttons: coloured from the theme in use like every themed
// button, its click hands its mode to the screen switcher. Its pointer methods are bound to the
// button's CustomButtonEvent.
class GameTypeSelectionHandler : public ThemeFollowingButton<engine::SpriteRenderer> {
 public:
  // Set in the scene.
  GameScreensHandler* sh = nullptr;
  int _type = 0;  // 0 linear levels, 1 diagonal levels, 2 weekly challenge, 3 My Levels, 4 Explore

  void OnPointerClick();
};

}  // namespace lumevard
