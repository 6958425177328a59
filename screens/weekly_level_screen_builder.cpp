#include "engine/object.h"
#include "presentation/icon_glyphs.h"
#include "screens/game_screens_handler.h"
#include "screens/leaderboard_popup_builder.h"
#include "screens/level_manager.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildWeeklyLevelScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Weekly Level Screen", sh);
  AddBackButton(*screen, sh, ScreenType::WEEKLY_LEVEL, ScreenType::HOME);
  AddScreenTitle(*screen, "weeklyChallenge");
  AddContentPanel(*screen, IconGlyph::TROPHY);
  if (auto* levels = sh.GetComponent<LevelManager>()) BuildWeeklyLeaderboard(*screen, *levels);
  return screen;
}

}  // namespace lumevard
