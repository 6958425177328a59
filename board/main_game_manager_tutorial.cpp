/*
 * Leads the player through the tutorial pages of levels 0 and 1, one page at a time.
 * PrepareTutorialBoard shows the introduction and blocks the cells; after that each TutorialPass
 * fades one page out and the next one in, and opens just the cells the new page names. Passes are
 * triggered by a delay, by a swap step or by TutorialPageCheck after a correct slide.
 * tutorialPageIndex ties the page objects to the entries FindTutorialPage looks up, so both must
 * keep the same order.
 */
#include <algorithm>

#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/tutorial_pages.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "presentation/fade_group_animator.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

constexpr float kFirstPageDelay = 4.5f;  // seconds the introduction stays
constexpr float kNextPageDelay = 0.5f;   // seconds from a passed step to the next page

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

engine::Transform* MainGameManager::TutorialPageHolder() const {
  // Levels above 1 have no pages, and callers take null as nothing to show.
  if (!tutorialParent || userLevel < 0 || userLevel >= std::min(2, tutorialParent->childCount())) return nullptr;
  return tutorialParent->GetChild(userLevel);
}

void MainGameManager::SetCellTouchable(int dataRow, int dataColumn, bool touchable) {
  // The grid has a ghost ring around the level, so level cell (0, 0) is grid cell (1, 1).
  CircleElement* dot = CellAt({dataRow + 1, dataColumn + 1});
  if (auto* collider = dot ? dot->GetComponent<engine::Collider>() : nullptr) collider->SetEnabled(touchable);
}

void MainGameManager::SetLevelCellsUntouchable() {
  // row and column count the ring too: a grid of 5 rows has level rows 0 to 2.
  for (int r = 0; r < row - 2; ++r)
    for (int c = 0; c < column - 2; ++c) SetCellTouchable(r, c, false);
}

void MainGameManager::PrepareTutorialBoard() {
  if (tutorialParent) {
    for (int pack = 0; pack < std::min(2, tutorialParent->childCount()); ++pack) {
      engine::Transform* pages = tutorialParent->GetChild(pack);
      for (int page = 0; page < pages->childCount(); ++page) {
        engine::Transform* pageObject = pages->GetChild(page);
        pageObject->object().SetActive(false);
        pageObject->localScale = circleContainer->transform().localScale;
      }
    }
  }
  for (engine::Object* hand : handContainers) Show(hand, true);
  if (engine::Transform* pages = TutorialPageHolder(); pages && pages->childCount() > 0)
    ShowFadingIn(pages->GetChild(0)->object());
  // The swap button stays covered until the page that teaches it.
  Show(tutorialLinearBottomBlock, userLevel == 0);
  Show(tutorialDiagonalBottomBlock, userLevel == 1);
  SetLevelCellsUntouchable();
  Invoke(&MainGameManager::TutorialPass, kFirstPageDelay);
}

void MainGameManager::TutorialPass() {
  engine::Transform* pages = TutorialPageHolder();
  // Past the last page there is nothing left to leave or to show.
  if (!isTutorial || !pages || tutorialPageIndex >= pages->childCount()) return;
  HideFadingOut(pages->GetChild(tutorialPageIndex)->object());
  if (tutorialPageIndex < pages->childCount() - 1) {
    ShowFadingIn(pages->GetChild(tutorialPageIndex + 1)->object());
    SetAllowInput(true);
  }
  // Everything is closed first, so cells opened for the page just left do not stay open. If no
  // entry follows, all of them remain closed.
  SetLevelCellsUntouchable();
  ++tutorialPageIndex;
  const TutorialPage* page = FindTutorialPage(userLevel, tutorialPageIndex);
  if (!page) return;
  for (const TutorialCell cell : page->TouchableCells()) SetCellTouchable(cell.row, cell.column, true);
  if (page->step == TutorialStep::SWAP_BUTTON) Show(userLevel == 0 ? tutorialLinearBottomBlock : tutorialDiagonalBottomBlock, false);
}

// Checks a slide page's target dot after a release. True tells ReleaseSequence that input is
// handled here: after a correct slide it stays off until TutorialPass, after a wrong one it comes
// back with the hand.
bool MainGameManager::TutorialPageCheck() {
  const TutorialPage* page = FindTutorialPage(userLevel, tutorialPageIndex);
  if (!page || page->step != TutorialStep::SLIDE) return false;
  const CircleElement* dot = CellAt({page->target.row + 1, page->target.column + 1});
  const int wanted =
      currentGameData->shapeData[static_cast<std::size_t>(page->target.row * currentGameData->column + page->target.column)];
  if (dot && dot->object().activeSelf() && !dot->isOffScreen && dot->colorCode == wanted) {
    Invoke(&MainGameManager::TutorialPass, kNextPageDelay);
  } else {
    SetAllowInput(true);
    ShowHandObjectOrNot(true, page->hand);
  }
  return true;
}

void MainGameManager::TutorialSkipButtonClicked() {
  // A second tap while the screen changes finds the tutorial ended.
  if (!isTutorial) return;
  // Page changes still waiting on a delay are dropped before the tutorial is marked as ended.
  CancelInvoke();
  StopWorkingCoroutine();
  isTutorial = false;
  if (UserManager* profile = UserManager::Instance()) {
    if (userLevel == 0) {
      profile->isLinearTutorialDone = true;
    } else {
      profile->isDiagonalTutorialDone = true;
    }
  }
  if (screens) screens->TutorialEnded(userLevel);
}

}  // namespace lumevard
