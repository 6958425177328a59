/*
 * Carries out what the board asks of the screens. An exit is first mapped to its screen; then
 * either ChangeScreen runs the usual transition, or the roots are swapped directly while the board
 * does the fading. The level manager is told of the level or pack before the screen that shows it
 * appears.
 */
#include "engine/object.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

ScreenType ScreenOf(BoardExit exit) {
  switch (exit) {
    case BoardExit::LEVEL: return ScreenType::LEVEL;
    case BoardExit::WEEKLY_LEVEL: return ScreenType::WEEKLY_LEVEL;
    case BoardExit::MY_LEVELS: return ScreenType::MY_LEVELS;
    case BoardExit::EXPLORE: return ScreenType::EXPLORE;
    case BoardExit::FAVORITES: return ScreenType::FAVORITES;
    case BoardExit::LEVEL_EDITOR: return ScreenType::LEVEL_EDITOR;
  }
  // A value outside the cases above falls back to the levels screen.
  return ScreenType::LEVEL;
}

}  // namespace

void GameScreensHandler::LeaveGameScreen(BoardExit exit) { ChangeScreen(ScreenType::GAME, ScreenOf(exit)); }

void GameScreensHandler::NextLevelShown(int level) {
  if (levelMan) levelMan->UpdateScrollIndex(level);
}

// The board's own return, under the switcher's panel that the board fades: no ChangeScreen.
void GameScreensHandler::SwapGameScreenFor(BoardExit exit, int level) {
  if (levelMan && exit == BoardExit::LEVEL) levelMan->UpdateScrollIndex(level);
  if (levelMan && exit == BoardExit::WEEKLY_LEVEL) levelMan->SetWeeklyLevelInfo();
  // Either root may be missing; the other is still switched, and the snow rule accepts a null
  // screen.
  engine::Object* incoming = ScreenObject(ScreenOf(exit));
  if (engine::Object* game = ScreenObject(ScreenType::GAME)) game->SetActive(false);
  if (incoming) incoming->SetActive(true);
  ApplySnowRule(incoming);
  if (levelMan && exit == BoardExit::EXPLORE) levelMan->ScheduleExploreAddToFavoritesMiniPopup();
}

void GameScreensHandler::ReturnedTo(BoardExit exit) {
  if (levelMan && exit == BoardExit::WEEKLY_LEVEL) levelMan->CheckTimeIsUp();
}

void GameScreensHandler::TutorialEnded(int orientation) {
  // Chosen first, so the levels screen comes in with the tutorial's own pack.
  if (levelMan) levelMan->LevelTypeSelected(orientation);
  ChangeScreen(ScreenType::GAME, ScreenType::LEVEL);
}

bool GameScreensHandler::GameScreenShown() const {
  const engine::Object* game = ScreenObject(ScreenType::GAME);
  return game && game->activeInHierarchy();
}

}  // namespace lumevard
