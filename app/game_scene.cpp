/*
 * Puts the main scene together in two layers: one function hangs the managers and the two board
 * screens on a single object, the other wraps that call and the remaining work in a list of build
 * steps. The scene is touched only when a step runs, so the steps have to run front to back. They
 * share one slot for the manager object, which the first step fills and the later ones read.
 */
#include "app/game_scene.h"

#include "board/board_grid.h"
#include "board/game_data_manager.h"
#include "board/game_presets.h"
#include "board/game_screen_builder.h"
#include "board/main_game_manager.h"
#include "editors/player/level_editor_manager.h"
#include "editors/player/level_editor_screen_builder.h"
#include "engine/camera.h"
#include "engine/screen.h"
#include "presentation/custom_input_manager.h"
#include "presentation/engine_analytic_manager.h"
#include "presentation/google_analytic_manager.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/house_advert_builder.h"
#include "presentation/push_notification_controller.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_bank.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/game_screens_builder.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard {

// With an empty `dataFolder` no UserManager is added, and the rest of the scene is assembled just
// the same.
engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels,
                                  const std::filesystem::path& dataFolder) {
  engine::Object* manager = scene.CreateObject("Manager");
  // The managers find each other and their scene objects when they wake: only once all is set.
  manager->SetActive(false);
  manager->AddComponent<GamePresets>();
  // The analytics services report from the start of the game scene, before anything else does.
  manager->AddComponent<GoogleAnalyticManager>();
  manager->AddComponent<EngineAnalyticManager>();
  // The list is moved out of the parameter, so nothing below may read `builtInLevels`.
  manager->AddComponent<GameDataManager>()->gameData = std::move(builtInLevels);
  manager->AddComponent<CustomInputManager>();
  // The themes before their handler, which takes the first one when it is created.
  manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
  manager->AddComponent<ThemeHandler>();
  // The profile before the settings, which mark the play-mode question on it.
  if (!dataFolder.empty()) manager->AddComponent<UserManager>(dataFolder);
  manager->AddComponent<SettingsManager>();
  manager->AddComponent<GoogleMobileAdvertising>();
  manager->AddComponent<PushNotificationController>();
  manager->AddComponent<LevelManager>();
  auto* screens = manager->AddComponent<GameScreensHandler>();
  auto* board = manager->AddComponent<MainGameManager>();
  // Worked out once from the screen size at build time; this number does not follow a later
  // resize.
  const int viewWidth = ReferenceViewWidth(engine::Screen::width, engine::Screen::height);
  screens->SetScreenObject(ScreenType::GAME, BuildGameScreen(scene, *board, viewWidth));
  // Both screen builders take their managers by reference, so each manager is added before its
  // screen is built. The editor's screen also needs the screen handler added above.
  auto* editor = manager->AddComponent<LevelEditorManager>();
  screens->SetScreenObject(ScreenType::LEVEL_EDITOR, BuildLevelEditorScreen(scene, *editor, *screens));
  manager->GetComponent<SettingsManager>()->timeAndMoveGame = board->timeAndMoveParent;
  BuildHouseAdvert(scene);
  // Ends the inactive stretch begun above. A manager added after this line would join an object
  // that is already active, and the others could wake without it.
  manager->SetActive(true);
  return manager;
}

std::vector<engine::SceneBuildStep> GameSceneBuildSteps(std::vector<std::shared_ptr<GameData>> builtInLevels,
                                                        std::filesystem::path dataFolder) {
  // Made by the first step, used by the later ones.
  auto manager = std::make_shared<engine::Object*>(nullptr);
  // Each step holds its own copy of the shared pointer, so the slot outlives this function and
  // stays valid for as long as a step does.
  std::vector<engine::SceneBuildStep> steps;
  // The lambda is mutable because it moves its captured levels out when it runs. That makes it
  // good for one run: a second would no longer have the levels to pass on.
  steps.push_back([manager, levels = std::move(builtInLevels), dataFolder = std::move(dataFolder)](engine::Scene& scene) mutable {
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    *manager = AssembleGameScene(scene, std::move(levels), dataFolder);
  });
  steps.push_back([manager](engine::Scene& scene) {
    // The slot is still null if the first step has not run; the later steps then do nothing
    // instead of following a null pointer.
    if (!*manager) return;
    SettingsManager* settings = (*manager)->GetComponent<SettingsManager>();
    settings->musicObj = scene.CreateObject("Music");
    settings->sfxObj = scene.CreateObject("Sound Effects");
    BuildSoundBank(*settings->musicObj, *settings->sfxObj);
  });
  // Adds one step per entry, after the two fixed ones: five entries give a list of seven steps.
  // Each builder is moved into its own closure, which keeps it until the loader gets to it.
  for (ScreenBuildStep& build : GameScreensBuildSteps())
    steps.push_back([manager, build = std::move(build)](engine::Scene& scene) {
      if (*manager) build(scene, **manager);
    });
  return steps;
}

}  // namespace lumevard
