// The editor's screen flow: leaving it, its panels, the board kind, the line preview and the
// hand-over of a finished shape to the game screen's start layout.
#include "board/main_game_manager.h"
#include "editors/player/edited_puzzle.h"
#include "editors/player/level_editor_manager.h"
#include "engine/object.h"
#include "presentation/position_animator.h"
#include "presentation/theme_handler.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_changer.h"

namespace lumevard {
namespace {

constexpr float kExitDelay = 0.55f;  // the confirming popup closes first

// Accepts null, so a panel or popup that isn't set is simply passed over.
void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}


// Seconds between opening a puzzle and switching on the dot tool.
constexpr float kDotToolDelay = 0.5f;

}  // namespace

// Pending calls are cancelled first: an exit or tool activation left from an earlier visit would
// otherwise fire on the new puzzle. The tool is NONE until the delay ends, which is what
// ActivateDotObject checks.
void LevelEditorManager::OpenNewPuzzle() {
  CancelInvoke();
  currentEditButtonType = EditButtonType::NONE;
  Init();
  Invoke(&LevelEditorManager::ActivateDotObject, kDotToolDelay);
}

bool LevelEditorManager::EditorShown() const {
  const engine::Object* screen = gsh ? gsh->ScreenObject(ScreenType::LEVEL_EDITOR) : nullptr;
  return screen && screen->activeSelf();
}

// Only on the editor it was meant for: not once the player has left, nor over a tool chosen meanwhile.
void LevelEditorManager::ActivateDotObject() {
  if (EditorShown() && currentEditButtonType == EditButtonType::NONE) ColorSelected(0);
}

void LevelEditorManager::HelpButtonClicked() { ReportClick("Help"); }

// With no dots the screen changes at once. Otherwise the leave popup is shown, and its OK button
// goes on to LevelEditorExitButtonClicked.
void LevelEditorManager::BackButtonClicked() {
  currentEditButtonType = EditButtonType::NONE;
  ResetToggles();
  RetractIndicator();
  if (silhouetteObjs.empty()) {
    if (backButtonSC) backButtonSC->OnPointerClick();
    return;
  }
  Show(warningPopups[0], true);
}

void LevelEditorManager::LevelEditorExitButtonClicked() { Invoke(&LevelEditorManager::LeaveEditor, kExitDelay); }

void LevelEditorManager::LeaveEditor() {
  // Asked again because the screen may have changed during the delay.
  if (backButtonSC && EditorShown()) backButtonSC->OnPointerClick();
}

void LevelEditorManager::SwitchButtonClicked() {
  ReportClick("Switch");
  currentEditButtonType = EditButtonType::NONE;
  ResetToggles();
  // The indicator is stopped and put back to its start at once, not slid, because its panel may be
  // hidden next.
  if (nextColorAnimator) {
    nextColorAnimator->Stop();
    if (nextColorAnimator->animObj) {
      nextColorAnimator->SetPositionTo_From();
      nextColorAnimator->animObj->object().SetActive(false);
    }
  }
  isNextColorAnimPlayingForward = false;
  if (DotPanelShown()) {
    // A line needs two dots, so the switch is refused and the dot panel stays open with no tool
    // on.
    if (silhouetteObjs.size() < 2) {
      Show(warningPopups[1], true);
      return;
    }
    Show(buttonContainers[0], false);
    Show(buttonContainers[1], true);
    if (switchBgAnimator) switchBgAnimator->Play(true);
    // Each panel opens with its main tool on: the line tool here, the first colour below.
    LineButtonClicked();
    return;
  }
  Show(buttonContainers[0], true);
  Show(buttonContainers[1], false);
  if (switchBgAnimator) switchBgAnimator->Play(false);
  ColorSelected(0);
}

// Changing the kind empties the board, so with dots or lines on it the popup asks first and
// BoardChangeApproved does the work.
void LevelEditorManager::ChangeBoard(int orientation) {
  ReportClick("Board Type");
  currentEditButtonType = EditButtonType::NONE;
  ResetToggles();
  RetractIndicator();
  if (!silhouetteObjs.empty() || silhouetteLineCount > 0) {
    Show(warningPopups[7], true);
    return;
  }
  Show(boardButtons[0], orientation == 0);
  Show(boardButtons[1], orientation == 1);
  StartEmptyBoard(orientation == 1 ? 1 : 0);
}

void LevelEditorManager::BoardChangeApproved() {
  // The visible button tells the current kind: the first one showing means linear. It must be read
  // before the next two lines swap them.
  const bool wasLinear = boardButtons[0] && boardButtons[0]->activeSelf();
  Show(boardButtons[0], !wasLinear);
  Show(boardButtons[1], wasLinear);
  StartEmptyBoard(wasLinear ? 1 : 0);
}

void LevelEditorManager::LineAnimButtonClicked() {
  ReportClick("Line Animator");
  currentEditButtonType = EditButtonType::NONE;
  ResetToggles();
  if (silhouetteLineCount <= 0) {
    Show(warningPopups[6], true);
    return;
  }
  // A second click starts the preview over, so two routines don't drive the same masks.
  if (lineAnimRoutine) StopRoutine(lineAnimRoutine);
  lineAnimRoutine = StartRoutine(PlayLineAnimation());
}

void LevelEditorManager::NextButtonClicked() {
  currentEditButtonType = EditButtonType::NONE;
  ResetToggles();
  CheckShapeValidation();
  RetractIndicator();
  if (HoldsOneColor(*gd)) {
    Show(warningPopups[5], true);
    return;
  }
  if (silhouetteObjs.size() < 2 || gd->lines.empty()) {
    // With enough dots but no line, a player still on the dot panel is pointed to the switch.
    // Other cases get the general message.
    Show(warningPopups[silhouetteObjs.size() >= 2 && DotPanelShown() ? 3 : 2], true);
    return;
  }
  CancelInvoke(&LevelEditorManager::LeaveEditor);
  // The game starts from the shape as it stands now.
  gd->startLayout = gd->shapeData;
  if (gsh) gsh->ChangeScreen(ScreenType::LEVEL_EDITOR, ScreenType::GAME);
  if (!mgm) return;
  // The other play modes are cleared before the start layout mode is set, and the level is
  // generated last, once mode and theme are in place.
  mgm->SetIsWeeklyLevel(false);
  mgm->SetIsCustomShapePlayScreen(false, nullptr);
  mgm->SetIsExploreLevel(false);
  mgm->SetIsFavoriteLevel(false, nullptr);
  mgm->SetIsStartLayoutScreen(true, gd);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : currentThemeIndex, true);
  mgm->GenerateLevel(0, false, false);
}

}  // namespace lumevard
