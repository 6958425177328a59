#include "presentation/icon_glyphs.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildFavoritesScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Favorites Screen", sh);
  AddBackButton(*screen, sh, ScreenType::FAVORITES, ScreenType::EXPLORE);
  AddScreenTitle(*screen, IconGlyph::STAR, true);
  AddContentPanel(*screen, IconGlyph::STAR);
  return screen;
}

}  // namespace lumevard
