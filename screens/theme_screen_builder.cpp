/*
 * Builds the theme screen: frame, back button, title and the list of themes. The list needs a
 * ThemeHandler on the switcher's object. If there is none, or the list reports a problem, that is
 * logged and the screen is returned all the same.
 */
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "presentation/theme_handler.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"
#include "screens/theme_list_builder.h"

namespace lumevard {

engine::Object* BuildThemeScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Theme Screen", sh);
  AddBackButton(*screen, sh, ScreenType::THEME, ScreenType::HOME);
  AddScreenTitle(*screen, "themes");
  if (auto* themes = sh.GetComponent<ThemeHandler>()) {
    const std::string problem = BuildThemeList(*PlaceChild(*screen, "Theme List", 0, 0), *themes);
    if (!problem.empty()) engine::Log::Error("Theme screen: " + problem);
  } else {
    engine::Log::Error("Theme screen: no ThemeHandler beside the screen switcher");
  }
  return screen;
}

}  // namespace lumevard
