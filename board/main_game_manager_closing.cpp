/*
 * Tests whether the board shows its target shape and, once it does, plays the closing and hands
 * the level on. The test stops the clock, shuts input off and starts two routines side by side:
 * one fades the silhouette's dots out, the other reveals the shape's lines group by group. The
 * line routine alone decides what follows: the tutorial's next step, the publish hint or the route
 * to another screen.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "board/circle_element.h"
#include "board/closing_animation_plan.h"
#include "board/main_game_manager.h"
#include "board/shape_match.h"
#include "board/start_layout.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/collider.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"

namespace lumevard {

namespace {

constexpr float kSilhouetteOutWait = 1;  // seconds from the solving move
constexpr float kLinesWait = 2;
// From 0 to 1 at this rate takes about half a second, so the dots are gone about 1.5 seconds after
// the solving move, before the lines start at 2.
constexpr float kSilhouetteFadeRate = 2;  // per second
constexpr float kHandOffDelay = 2;

}  // namespace

void MainGameManager::CheckCompleteStatus() {
  if (!currentGameData) return;
  const BoardGrid board = grid();
  // One code per level cell in shapeData's order, so both lists compare index by index.
  std::vector<int> codes(currentGameData->shapeData.size(), 0);
  for (int index = 0; index < static_cast<int>(codes.size()); ++index) {
    const GridCell cell = board.CellOfLevelIndex(index);
    const CircleElement* dot = CellAt(cell);
    // A cell out of play never fails: give it its target.
    codes[static_cast<std::size_t>(index)] = dot && dot->object().activeSelf() && !dot->isOffScreen
                                                 ? dot->colorCode
                                                 : currentGameData->shapeData[static_cast<std::size_t>(index)];
  }
  if (!BoardMatchesShape(board, codes, currentGameData->shapeData)) return;

  // Stopping the clock here keeps timePassed at the solving moment while the closing plays.
  if (timerCouroutine) StopRoutine(timerCouroutine);
  timerCouroutine = {};
  // The test board's swap mode ends with the button that shows it.
  if (isLevelEditorTestScreen && swapActivated) SwapButtonClicked();
  // Without a settings manager the mode counts as 0, so only a weekly level plays the sound.
  const int playmode = settingsMan ? settingsMan->playmode : 0;
  if ((!isTutorial && playmode == 1) || isWeeklyLevel) PlaySFX(SoundEffect::LEVEL_SOLVED);
  // Input stays off during the closing; the test board's branch of ScaleLines or the route taken
  // afterwards gives it back.
  SetAllowInput(false);
  GenerateLastShapeForm();
  if (swapPopupAnimator && swapPopupAnimator->object().activeSelf() && !isTutorial && !isLevelEditorTestScreen &&
      !isCustomShapePlay) {
    swapPopupAnimator->StopAnim();
    dontShowSwapPopup = true;
  }
}

void MainGameManager::GenerateLastShapeForm() {
  silhouetteAnimCoroutine = StartRoutine(PlaySilhouetteOutAnimation());
  linesRoutine_ = StartRoutine(ScaleLines());
}

engine::Routine MainGameManager::PlaySilhouetteOutAnimation() {
  co_await engine::WaitSeconds{kSilhouetteOutWait};
  PlaySFX(SoundEffect::CLOSING_ANIMATION);
  std::vector<engine::SpriteRenderer*> shown;
  for (engine::Object* dot : silhouetteShapes)
    if (dot->activeSelf()) shown.push_back(dot->GetComponent<engine::SpriteRenderer>());
  // With no dot active there is nothing to fade, and the shared material keeps its value.
  if (shown.empty()) co_return;
  float t = 0;
  do {
    t = std::min(1.f, t + kSilhouetteFadeRate * engine::Time::smoothDeltaTime);
    // The curve of the dots' appearance is read backwards: t = 0.25 reads it at 0.75. Clamping t
    // to 1 makes the last pass read it at exactly 0.
    silhouetteCircleMat->SetFloat(engine::Material::kCutout, silhouetteCircleInEasing.Evaluate(1 - t));
    for (engine::SpriteRenderer* sr : shown) sr->material = silhouetteCircleMat;
    co_await engine::NextFrame{};
  } while (t < 1);
  for (engine::SpriteRenderer* sr : shown) sr->object().SetActive(false);
}

// A line's reveal: its own material and those of its pieces.
void MainGameManager::SetLineShown(int lineIndex, float shown) {
  engine::LineRenderer& line = *silhouetteLines[static_cast<std::size_t>(lineIndex)];
  line.material->SetFloat(engine::Material::kMaskPercentage, shown);
  const ThemeContainer::ThemePreset* preset = CurrentPreset();
  // One piece fewer than the theme has line sprites: 3 sprites give at most 2 children. Without a
  // preset only the line's own material changes.
  const int pieces = preset ? static_cast<int>(preset->lineSprites.size()) - 1 : 0;
  for (int c = 0; c < pieces && c < line.object().childCount(); ++c)
    if (auto* piece = line.object().child(c)->GetComponent<engine::LineRenderer>())
      piece->material->SetFloat(engine::Material::kMaskPercentage, shown);
}

engine::Routine MainGameManager::ScaleLines() {
  co_await engine::WaitSeconds{kLinesWait};
  for (int i = 0; i < silhouetteLineCount; ++i) {
    // Set to 0 before the line is activated, so it does not flash up already drawn.
    SetLineShown(i, 0);
    silhouetteLines[static_cast<std::size_t>(i)]->object().SetActive(true);
  }
  // The level's record may have been edited in place since the board was built: only lines that
  // are still there and were drawn take part.
  std::vector<int> stateIndexes;
  // With 5 lines drawn and 3 left in the record, 3 are revealed; the other 2 stay at 0.
  const int lines = std::min(silhouetteLineCount, static_cast<int>(currentGameData->lines.size()));
  for (int i = 0; i < lines; ++i) stateIndexes.push_back(currentGameData->lines[static_cast<std::size_t>(i)].stateIndex);
  // Group by group in ascending order of their numbers, whatever the numbers are.
  co_await RevealLineGroups(
      std::move(stateIndexes), [this](int line, float shown) { SetLineShown(line, shown); },
      [this](int sound) { PlaySFX(sound); }, lineMoveEasing);

  if (isTutorial) {
    Invoke(&MainGameManager::TutorialSkipButtonClicked, kHandOffDelay);
  } else if (isLevelEditorTestScreen) {
    SetAllowInput(true);
    // Input is back on for the buttons, so the dots' colliders go off to keep touches from hitting
    // the solved board.
    for (CircleElement* dot : circleObjs)
      if (auto* collider = dot->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (!publishMiniPopup || !publishMiniPopup->object().activeSelf()) {
      // Dropping a call still pending leaves at most one, so the hint is not asked for twice.
      CancelInvoke(&MainGameManager::ShowPublishPopupDelayed);
      Invoke(&MainGameManager::ShowPublishPopupDelayed, kHandOffDelay);
    }
  } else {
    PassToNewScreen();
  }
}

}  // namespace lumevard
