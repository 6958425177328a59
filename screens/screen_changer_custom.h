#pragma once
#include "presentation/simple_button_handler_custom.h"
#include "screens/screen_transition.h"

namespace lumevard {

class GameScreensHandler;

// A ScreenChanger coloured from a theme preset it is given (`UpdateTheme`) rather than the theme
// in use: the game screen's back buttons, which show the theme of the level being played.
class ScreenChangerCustom : public PresetButton<engine::SpriteRenderer> {
 public:
  // Set in the scene.
  GameScreensHandler* sh = nullptr;
  ScreenType fromScreenType = ScreenType::HOME;
  ScreenType toScreenType = ScreenType::HOME;

  void OnPointerClick();
};

}  // namespace lumevard
