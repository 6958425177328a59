/*
 * Hands a mode button's click to the switcher, if set.
 */
#include "screens/game_type_selection_handler.h"

#include "screens/game_screens_handler.h"

namespace lumevard {

void GameTypeSelectionHandler::OnPointerClick() {
  if (sh) sh->GameTypeSelected(_type);
}

}  // namespace lumevard
