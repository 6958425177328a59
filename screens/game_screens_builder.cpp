#include "screens/game_screens_builder.h"

#include "engine/log.h"
#include "engine/object.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"

namespace lumevard {
namespace {

using ScreenBuilder = engine::Object* (*)(engine::Scene&, GameScreensHandler&);

ScreenBuildStep OnSwitcher(std::function<void(engine::Scene&, GameScreensHandler&)> build) {
  return [build = std::move(build)](engine::Scene& scene, engine::Object& manager) {
    GameScreensHandler* sh = manager.GetComponent<GameScreensHandler>();
    if (!sh) {
      engine::Log::Error("Screens: the manager object has no GameScreensHandler to build the screens on");
      return;
    }
    build(scene, *sh);
  };
}

void BuildCovers(engine::Scene& scene, GameScreensHandler& sh) {
  // The board's game screen starts hidden, as every screen but home does.
  if (sh.gameScreen) sh.gameScreen->SetActive(false);
  BuildFadePanel(scene, sh);
  engine::Object* busy = BuildBusyOverlay(scene);
  if (auto* profile = sh.GetComponent<UserManager>()) profile->socialLoadingObj = busy;
  if (auto* levels = sh.GetComponent<LevelManager>()) levels->snow = BuildSnow(scene);
}

}  // namespace

std::vector<ScreenBuildStep> GameScreensBuildSteps() {
  std::vector<ScreenBuildStep> steps{OnSwitcher(BuildCovers)};
  const ScreenBuilder screens[] = {BuildHomeScreen,     BuildSettingsScreen,    BuildLevelScreen,
                                   BuildThemeScreen,    BuildWeeklyLevelScreen, BuildMyLevelsScreen,
                                   BuildLevelEditorScreen, BuildExploreScreen,  BuildFavoritesScreen};
  for (ScreenBuilder build : screens) steps.push_back(OnSwitcher([build](engine::Scene& s, GameScreensHandler& sh) { build(s, sh); }));
  return steps;
}

}  // namespace lumevard
