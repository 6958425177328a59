#include "presentation/icon_glyphs.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildExploreScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Explore Screen", sh);
  AddBackButton(*screen, sh, ScreenType::EXPLORE, ScreenType::HOME);
  AddTopBarButton(*screen, "Favorites Button", sh, ScreenType::EXPLORE, ScreenType::FAVORITES, IconGlyph::STAR,
                  TopBarSide::RIGHT);
  AddScreenTitle(*screen, "explore");
  AddContentPanel(*screen, IconGlyph::COMPASS);
  return screen;
}

}  // namespace lumevard
