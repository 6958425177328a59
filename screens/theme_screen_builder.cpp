#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_rows_builder.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"
#include "screens/screen_parts.h"
#include "screens/simple_scroller.h"

namespace lumevard {
namespace {

// Until the list scrolls, it is drawn small enough for every theme's row to show.
constexpr float kListY = 250;
constexpr float kListScale = 0.62f;

}  // namespace

engine::Object* BuildThemeScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Theme Screen", sh);
  AddBackButton(*screen, sh, ScreenType::THEME, ScreenType::HOME);
  AddScreenTitle(*screen, "themes");
  if (auto* themes = sh.GetComponent<ThemeHandler>()) {
    engine::Object* list = PlaceChild(*screen, "Theme List", 0, kListY);
    list->transform().localScale = {kListScale, kListScale, 1};
    const std::string problem = BuildThemeRows(*themes, *list->AddComponent<SimpleScroller>());
    if (!problem.empty()) engine::Log::Error("Theme screen: " + problem);
  } else {
    engine::Log::Error("Theme screen: no ThemeHandler beside the screen switcher");
  }
  sh.themesScreen = screen;
  return screen;
}

}  // namespace lumevard
