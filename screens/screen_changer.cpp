/*
 * Turns a button's click into the switcher's ChangeScreen, if one is set.
 */
#include "screens/screen_changer.h"

#include "screens/game_screens_handler.h"

namespace lumevard {

void ScreenChanger::OnPointerClick() {
  if (sh) sh->ChangeScreen(fromScreenType, toScreenType);
}

}  // namespace lumevard
