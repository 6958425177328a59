/*
 * Assembles the level editor's screen from the common frame, title and pencil panel, with a back
 * button from LEVEL_EDITOR to MY_LEVELS, and returns the screen's object.
 */
#include "presentation/icon_glyphs.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildLevelEditorScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Level Editor Screen", sh);
  AddBackButton(*screen, sh, ScreenType::LEVEL_EDITOR, ScreenType::MY_LEVELS);
  AddScreenTitle(*screen, "editor");
  AddContentPanel(*screen, IconGlyph::PENCIL);
  return screen;
}

}  // namespace lumevard
