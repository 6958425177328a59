/*
 * Builds the settings screen: the common frame, a back button to home, and the settings panel if
 * the switcher's object carries a SettingsManager. Without one the screen is still returned, with
 * no panel.
 */
#include "engine/object.h"
#include "presentation/settings_manager.h"
#include "presentation/settings_panel_builder.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_frame_builder.h"

namespace lumevard {

engine::Object* BuildSettingsScreen(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* screen = BuildScreenFrame(scene, "Settings Screen", sh);
  AddBackButton(*screen, sh, ScreenType::SETTINGS, ScreenType::HOME);
  if (auto* settings = sh.GetComponent<SettingsManager>()) BuildSettingsPanel(*screen, *settings);
  return screen;
}

}  // namespace lumevard
