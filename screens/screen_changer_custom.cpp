#include "screens/screen_changer_custom.h"

#include "screens/game_screens_handler.h"

namespace lumevard {

// Without a preset the button stays as it is, but its click still changes the screen.
void ScreenChangerCustom::OnPointerClick() {
  if (sh) sh->ChangeScreen(fromScreenType, toScreenType);
}

}  // namespace lumevard
