#include "screens/screen_changer.h"

#include "screens/game_screens_handler.h"

namespace lumevard {

// Known by name from the start, so a delayed click reaches a button that was never shown.
ScreenChanger::ScreenChanger() { RegisterInvokable("OnPointerClick", [this] { OnPointerClick(); }); }

void ScreenChanger::OnPointerClick() {
  if (sh) sh->ChangeScreen(fromScreenType, toScreenType);
}

}  // namespace lumevard
