#pragma once
#include "presentation/simple_button_handler.h"
#include "screens/screen_transition.h"

namespace lumevard {

class GameScreensHandler;

// A button that requests one fixed change of screen, coloured from the theme in use. Its pointer
// methods are bound to the button's CustomButtonEvent; other screens also click it from code,
// directly or by a delayed call of OnPointerClick.
class ScreenChanger : public ThemeFollowingButton<engine::SpriteRenderer> {
 public:
  // Set in the scene.
  GameScreensHandler* sh = nullptr;
  ScreenType fromScreenType = ScreenType::HOME;
  ScreenType toScreenType = ScreenType::HOME;

  void OnPointerClick();
};

}  // namespace lumevard
