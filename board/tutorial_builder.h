#pragma once
#include "board/main_game_manager.h"

namespace engine {
class Object;
}

namespace lumevard {

// Where the game screen's bottom bar stands: its centre's height and its scale in reference
// pixels, and the swap button's x in the bar's own units.
struct TutorialBarPlace {
  float y = 0;
  float scale = 1;
  float swapButtonX = 0;
};

// Builds the tutorial's holder under the game screen's root: a holder of pages for each
// tutorial (their texts, pictures and hand hints), the skip button and the covers over the swap
// button, for a view `viewWidth` reference pixels wide, coloured with the level's theme through
// `group`. Hands the board manager its tutorial fields. The holder is hidden until a tutorial
// board is built.
void BuildTutorial(engine::Object& screenRoot, MainGameManager& board, MainGameManager::ThemeUpdateGroup& group,
                   const TutorialBarPlace& bar, int viewWidth);

}  // namespace lumevard
