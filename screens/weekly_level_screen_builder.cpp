#include "presentation/icon_glyphs.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildWeeklyLevelScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Weekly Level Screen", sh);
  AddBackButton(*screen, sh, ScreenType::WEEKLY_LEVEL, ScreenType::HOME);
  AddScreenTitle(*screen, "weeklyChallenge");
  AddContentPanel(*screen, IconGlyph::TROPHY);
  return screen;
}

}  // namespace lumevard
