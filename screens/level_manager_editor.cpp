#include "engine/object.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/puzzle_editor.h"

namespace lumevard {

// The one way from My Levels' create card into the players' editor, on a new puzzle.
void LevelManager::OpenLevelEditor() {
  if (gsh) gsh->ChangeScreen(ScreenType::MY_LEVELS, ScreenType::LEVEL_EDITOR);
  if (auto* editor = GetComponent<PuzzleEditor>()) editor->OpenNewPuzzle();
}

}  // namespace lumevard
