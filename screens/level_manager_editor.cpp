#include "engine/object.h"
#include "screens/level_manager.h"
#include "screens/puzzle_editor.h"

namespace lumevard {

void LevelManager::CustomShapeSelected() {
  if (auto* editor = GetComponent<PuzzleEditor>()) editor->OpenNewPuzzle();
}

}  // namespace lumevard
