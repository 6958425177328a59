// The edited level on the game screen: its start-layout board, its test board, the passages
// between them and its publishing.
#include <algorithm>
#include <set>

#include "board/board_grid.h"
#include "board/circle_element.h"
#include "board/custom_game_data.h"
#include "board/level_text.h"
#include "board/main_game_manager.h"
#include "board/start_layout.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/game_analytics.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

constexpr float kPassageFadeRate = 4;  // alpha per second: a quarter of a second each way

// Positions in levelEditorWarningPopups. Each use compares the position with the list's size
// first, so a shorter list means a popup that does not appear, not a read past the end.
enum EditorPopup : std::size_t { SHUFFLE_FIRST = 0, CONFIRM_PUBLISH = 1, PUBLISHED = 2, PUBLISH_FAILED = 3 };

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ReportClick(const char* label) { LogEvent("Level Editor", "Button Click", label, 1); }

// Without a profile, or without its loading object, there is nothing to switch and the call does
// nothing.
void SetBusy(bool busy) {
  if (UserManager* profile = UserManager::Instance(); profile && profile->socialLoadingObj)
    profile->socialLoadingObj->SetActive(busy);
}

}  // namespace

// Gathers the codes of the cells that take part, shuffles them until the board differs from the
// solved shape, then stores the result as the start layout and rebuilds the level. The shape
// itself is not changed.
void MainGameManager::StartLayoutShuffleButtonClicked() {
  ReportClick("Shuffle");
  if (!currentGameData) return;
  GameData& level = *currentGameData;
  // The cells of the playing field take part; a diagonal board's held-aside cells stay empty.
  std::vector<int> takingPart;
  std::vector<int> codes;
  for (int i = 0; i < static_cast<int>(level.shapeData.size()); ++i) {
    if (IsHeldAside(level.row, level.column, level.orientation == 1, i)) continue;
    takingPart.push_back(i);
    codes.push_back(level.shapeData[static_cast<std::size_t>(i)]);
  }
  // With one code no other arrangement exists.
  if (std::set<int>(codes.begin(), codes.end()).size() < 2) return;
  // Starting from a copy of the shape lets the held-aside cells keep their own values, since the
  // loop writes back only to the positions in takingPart.
  std::vector<int> arranged = level.shapeData;
  // A shuffle can land on the solved shape, so it is repeated until it does not. The check for two
  // different codes above is what lets this loop end: codes 1, 1, 2 have three arrangements and
  // one is refused, while 1, 1, 1 would have no other to find.
  do {
    Shuffle(codes);
    for (std::size_t k = 0; k < takingPart.size(); ++k) arranged[static_cast<std::size_t>(takingPart[k])] = codes[k];
  } while (arranged == level.shapeData);
  level.startLayout = std::move(arranged);
  GenerateLevel(0, true, false);
}

void MainGameManager::StartLayoutReset() {
  ReportClick("Reset");
  if (!currentGameData) return;
  // The start layout becomes the solved shape again. StartLayoutNextButtonClicked refuses such a
  // board, so something has to be moved or shuffled before going on.
  currentGameData->startLayout = currentGameData->shapeData;
  GenerateLevel(0, true, false);
}

// Reads the colours now on the board back into the level's own cell order. Held-aside cells, and
// indexes with no cell on the grid, stay 0. It dereferences currentGameData, so the caller must
// have checked it.
std::vector<int> MainGameManager::CapturedLayout() const {
  const GameData& level = *currentGameData;
  const BoardGrid board = grid();
  std::vector<int> captured(level.shapeData.size(), 0);
  for (int i = 0; i < static_cast<int>(captured.size()); ++i) {
    if (IsHeldAside(level.row, level.column, level.orientation == 1, i)) continue;
    if (const CircleElement* dot = CellAt(board.CellOfLevelIndex(i))) captured[static_cast<std::size_t>(i)] = dot->colorCode;
  }
  return captured;
}

// Goes on to the test board with the arrangement the player has made. It is ignored without a
// level, off the start-layout screen, or while a passage is running.
void MainGameManager::StartLayoutNextButtonClicked() {
  if (!currentGameData || !isStartLayoutScreen || passageRoutine_) return;
  std::vector<int> captured = CapturedLayout();
  // A start equal to the shape would be solved from the first moment, so the popup opens and the
  // stored start layout is left as it was.
  if (captured == currentGameData->shapeData) {
    Show(levelEditorWarningPopups.size() > SHUFFLE_FIRST ? levelEditorWarningPopups[SHUFFLE_FIRST] : nullptr, true);
    return;
  }
  // Input goes off first: a second tap cannot start a second passage.
  SetAllowInput(false);
  // The layout is stored before the passage starts, because the passage rebuilds the level on its
  // way.
  currentGameData->startLayout = std::move(captured);
  passageRoutine_ = StartRoutine(PassLevelEditorTestScreen());
}

engine::Routine MainGameManager::PassLevelEditorTestScreen() { return EditorPassage(true); }
engine::Routine MainGameManager::PassLevelEditorStartLayoutScreen() { return EditorPassage(false); }

// Covers the board with the fade panel, swaps flags, containers and level behind it, then uncovers
// it. Without a panel both fades are skipped and the swap still takes place.
engine::Routine MainGameManager::EditorPassage(bool toTestBoard) {
  SetAllowInput(false);
  if (gameFadePanel) {
    gameFadePanel->color.a = 0;
    gameFadePanel->object().SetActive(true);
    while (gameFadePanel->color.a < 1) {
      // The clamp makes alpha land on exactly 1, which ends the loop. With frames of 0.1 seconds
      // it runs 0.4, 0.8, 1.
      gameFadePanel->color.a = std::min(1.f, gameFadePanel->color.a + kPassageFadeRate * engine::Time::deltaTime);
      co_await engine::NextFrame{};
    }
  }
  // The two flags are opposites after each passage, and the containers follow them. They change
  // while the panel is opaque, so the swap is not seen.
  isLevelEditorTestScreen = toTestBoard;
  isStartLayoutScreen = !toTestBoard;
  Show(startLayoutContainer, !toTestBoard);
  Show(levelEditorTestContainer, toTestBoard);
  GenerateLevel(0, false, false);
  // The build gives input back; the passage keeps it until the panel has gone.
  SetAllowInput(false);
  if (gameFadePanel) {
    while (gameFadePanel->color.a > 0) {
      gameFadePanel->color.a = std::max(0.f, gameFadePanel->color.a - kPassageFadeRate * engine::Time::deltaTime);
      co_await engine::NextFrame{};
    }
    gameFadePanel->object().SetActive(false);
  }
  SetAllowInput(true);
  // Cleared as the last step: the next and back buttons return early as long as this handle is
  // set.
  passageRoutine_ = {};
}

// With no level loaded the linear tutorial is shown. Setting both objects also closes the one that
// does not apply.
void MainGameManager::StartLayoutHelpButtonClicked() {
  ReportClick("Start Layout Help");
  const bool diagonal = currentGameData && currentGameData->orientation == 1;
  Show(startLayoutLinearTutorial, !diagonal);
  Show(startLayoutDiagonalTutorial, diagonal);
}

void MainGameManager::StartLayoutBackButtonClicked() {
  if (passageRoutine_) return;
  isStartLayoutScreen = false;
  StopWorkingCoroutine();
  if (screens) screens->LeaveGameScreen(BoardExit::LEVEL_EDITOR);
}

// The rebuilt board is no longer the solved one, so a publish popup that is waiting or already
// showing is withdrawn.
void MainGameManager::LevelEditorTestRestartClicked() {
  ReportClick("Restart");
  GenerateLevel(0, true, false);
  DisablePublishMiniPopup();
}

// Solves the test board for the player by painting the shape's code on the cells that take part,
// then runs the completion check on the result.
void MainGameManager::LevelEditorSetToFinalForm() {
  if (!currentGameData || !isLevelEditorTestScreen) return;
  // Once the closing has begun drawing lines the board is solved already.
  if (!silhouetteLines.empty() && silhouetteLines.front()->object().activeSelf()) return;
  // PaintCell dereferences the preset without a check, so a missing one has to stop the method
  // here.
  const ThemeContainer::ThemePreset* preset = CurrentPreset();
  if (!preset) return;
  const GameData& level = *currentGameData;
  const BoardGrid board = grid();
  for (int i = 0; i < static_cast<int>(level.shapeData.size()); ++i) {
    if (IsHeldAside(level.row, level.column, level.orientation == 1, i)) continue;
    if (CircleElement* dot = CellAt(board.CellOfLevelIndex(i))) PaintCell(*dot, level.shapeData[static_cast<std::size_t>(i)]);
  }
  CheckCompleteStatus();
}

void MainGameManager::ShowPublishPopup() {
  Show(levelEditorWarningPopups.size() > CONFIRM_PUBLISH ? levelEditorWarningPopups[CONFIRM_PUBLISH] : nullptr, true);
  DisablePublishMiniPopup();
}

void MainGameManager::LevelEditorTestHelpClicked() { ReportClick("Test Help"); }

// Returns from the test board to the start layout. The waiting popup call is cancelled and the
// popup hidden at once, so neither shows up over the passage; input goes off before the fade
// begins.
void MainGameManager::LevelEditorBackButtonClicked() {
  if (passageRoutine_) return;
  CancelInvoke(&MainGameManager::ShowPublishPopupDelayed);
  if (publishMiniPopup) Show(&publishMiniPopup->object(), false);
  SetAllowInput(false);
  passageRoutine_ = StartRoutine(PassLevelEditorStartLayoutScreen());
}

void MainGameManager::ShowPublishPopupDelayed() {
  // Only on the solved test board it was meant for.
  if (publishMiniPopup && isLevelEditorTestScreen && !passageRoutine_) Show(&publishMiniPopup->object(), true);
}

// Covers both states of the popup: a delayed call that has not come yet is cancelled, and a popup
// already on screen is closed through its own animation.
void MainGameManager::DisablePublishMiniPopup() {
  CancelInvoke(&MainGameManager::ShowPublishPopupDelayed);
  if (publishMiniPopup && publishMiniPopup->object().activeSelf()) publishMiniPopup->StopAnim();
}

// Each attempt takes a new number, which its answer and its time limit both carry. If attempt 1
// runs out of time and the player starts attempt 2, a late answer to 1 no longer matches and is
// dropped.
void MainGameManager::PublishButtonClicked() {
  if (publishInFlight || !currentGameData) return;
  ReportClick("Publish");
  const int publication = ++publication_;
  // What one player publishes must open for every other: the level is read back as they read it.
  if (!CustomGameData::GenerateGameData(WriteLevelText(*currentGameData), currentGameData->id)) {
    engine::Log::Warning("The edited level cannot be published: it does not read back as a playable level");
    // Called directly, because publishInFlight is still false here and AnswerPublication would
    // ignore the failure.
    PublishResponse(false);
    return;
  }
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  // Set before the request goes out, so an answer given during the call itself is still accepted.
  // The profile receives its own copy of the level, which later edits do not touch.
  publishInFlight = true;
  SetBusy(true);
  StartRoutine(GiveUpPublishing(publication));
  // The profile drops its answers once it is gone, and the board goes with it.
  profile->PublishNewCustomShape([this, publication](bool isSuccess) { AnswerPublication(publication, isSuccess); },
                                 std::make_shared<GameData>(*currentGameData));
}

engine::Routine MainGameManager::GiveUpPublishing(int publication) {
  co_await engine::WaitSecondsRealtime{publishTimeout};
  // This wait is not stopped when an answer comes, so both conditions are tested again: an
  // answered or replaced attempt must not log a warning.
  if (publishInFlight && publication == publication_) {
    engine::Log::Warning("The publication did not answer in time");
    AnswerPublication(publication, false);
  }
}

// The profile's answer and the time limit both end here. The first to arrive clears
// publishInFlight through PublishResponse, and the second then finds it false.
void MainGameManager::AnswerPublication(int publication, bool isSuccess) {
  if (!publishInFlight || publication != publication_) return;
  PublishResponse(isSuccess);
}

void MainGameManager::PublishResponse(bool isSuccess) {
  publishInFlight = false;
  SetBusy(false);
  auto popup = [this](std::size_t index) {
    return index < levelEditorWarningPopups.size() ? levelEditorWarningPopups[index] : nullptr;
  };
  if (isSuccess) {
    // A retry leaves the failure popup open while it runs, so success has to close it.
    Show(popup(PUBLISH_FAILED), false);
    Show(popup(PUBLISHED), true);
  } else {
    Show(popup(PUBLISH_FAILED), true);
  }
  Show(popup(CONFIRM_PUBLISH), false);
}

void MainGameManager::PublishCompletedPopupOkClicked() {
  StopWorkingCoroutine();
  if (screens) screens->LeaveGameScreen(BoardExit::MY_LEVELS);
}

// Button 1 tries again and button 0 leaves for the player's levels; other values do nothing.
void MainGameManager::PublishFailedPopupButtonClicked(int btn) {
  if (btn == 1) {
    PublishButtonClicked();
  } else if (btn == 0) {
    StopWorkingCoroutine();
    if (screens) screens->LeaveGameScreen(BoardExit::MY_LEVELS);
  }
}

}  // namespace lumevard
