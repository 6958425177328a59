/*
 * Produces the list of build steps for the game's screens: first the covers step, then one step
 * per registry row that has a builder. Each step finds the GameScreensHandler on the manager
 * object when it runs, and the row steps register their screen with it. The covers step works on
 * the existing game screen and adds the edited board controls, fade panel, busy overlay, account
 * dialog and snow.
 */
#include "screens/game_screens_builder.h"

#include <utility>

#include "board/main_game_manager.h"
#include "engine/log.h"
#include "engine/object.h"
#include "presentation/custom_button_event.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_changer_custom.h"
#include "screens/screen_registry.h"

namespace lumevard {
namespace {

// Wraps a builder that needs the switcher into a step that takes the manager object. If the
// switcher is missing, the step logs an error and builds nothing.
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

// The game screen's back buttons that the board has no handler for are plain screen buttons.
void MakeBackButtonsScreenChangers(GameScreensHandler& sh) {
  const MainGameManager* board = sh.GetComponent<MainGameManager>();
  if (!board) return;
  const std::pair<engine::Object*, ScreenType> ways[] = {{board->exploreBackButton, ScreenType::EXPLORE},
                                                         {board->favoriteBackButton, ScreenType::FAVORITES}};
  for (const auto& [button, to] : ways) {
    // A missing button or one without a click event is skipped, and the other is still handled.
    auto* events = button ? button->GetComponent<CustomButtonEvent>() : nullptr;
    if (!events) continue;
    auto* changer = button->AddComponent<ScreenChangerCustom>();
    changer->sh = &sh;
    changer->fromScreenType = ScreenType::GAME;
    changer->toScreenType = to;
    // Bound to the new component on the button itself, so handler and button share one lifetime.
    events->onPointerClick.Bind(changer, &ScreenChangerCustom::OnPointerClick);
  }
}

void BuildCovers(engine::Scene& scene, GameScreensHandler& sh) {
  // The board's game screen starts hidden, as every screen but home does.
  if (engine::Object* game = sh.ScreenObject(ScreenType::GAME)) game->SetActive(false);
  MakeBackButtonsScreenChangers(sh);
  BuildEditedLevelBoards(sh);
  BuildFadePanel(scene, sh);
  engine::Object* busy = BuildBusyOverlay(scene);
  if (auto* profile = sh.GetComponent<UserManager>()) profile->socialLoadingObj = busy;
  BuildAccountDialog(scene, sh);
  if (auto* levels = sh.GetComponent<LevelManager>()) levels->snow = BuildSnow(scene);
}

}  // namespace

std::vector<ScreenBuildStep> GameScreensBuildSteps() {
  std::vector<ScreenBuildStep> steps{OnSwitcher(BuildCovers)};
  for (const ScreenRow& row : ScreenRows()) {
    // Rows without a builder get no step.
    if (!row.build) continue;
    // The row is captured by reference, so the registry's rows must outlive the returned steps.
    steps.push_back(OnSwitcher([&row](engine::Scene& scene, GameScreensHandler& sh) {
      sh.SetScreenObject(row.type, row.build(scene, sh));
    }));
  }
  return steps;
}

}  // namespace lumevard
