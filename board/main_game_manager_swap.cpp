/*
 * Exchanges the colours of two tapped dots, paid for with a joker unless swaps are free.
 * SwapButtonClicked switches the mode on and off; while it is on, Update passes each frame to
 * SwapSelectionFrame, which keeps the first dot pulsing until a second of another colour is
 * tapped. ChooseSecondSwapElement then turns input off and starts PlayCircleSwapAnimation, which
 * trades the codes halfway, counts the move, spends the joker and leaves the mode. The clock
 * shares timerCouroutine with the sliding code, so it is stopped before it is started again.
 */
#include <algorithm>
#include <string>

#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "board/tutorial_pages.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/back_and_forth_animator.h"
#include "presentation/fade_group_animator.h"
#include "presentation/game_analytics.h"
#include "presentation/sound_effect.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

constexpr float kPulseRate = 2;     // the pulse's progress per second: in and out in a second
constexpr float kPulseDepth = 0.1f;  // how far the first dot shrinks while it pulses
constexpr float kExchangeRate = 4;  // a quarter of a second to shrink, as long to grow back
constexpr float kTutorialPassDelay = 0.5f;
constexpr float kClockRestartDelay = 0.5f;

void SetScale(CircleElement* dot, float scale) {
  if (dot) dot->transform().localScale = {scale, scale, scale};
}

}  // namespace

void MainGameManager::SwapButtonClicked() {
  // Jokers are checked on the way in only, so the mode can still be left after the last one is
  // spent.
  if (!swapActivated && !SwapsAreFree()) {
    const UserManager* profile = UserManager::Instance();
    if (!profile || profile->GetUserJokerAmount() <= 0) {
      OpenJokerPopup();
      return;
    }
  }
  swapActivated = !swapActivated;
  engine::SpriteRenderer* button = isStartLayoutScreen       ? swapButtonStartLayoutSR
                                   : isLevelEditorTestScreen ? swapButtonLevelEditorTestSR
                                                             : swapButtonSR;
  if (button && swapButtonSprites.size() > 1) button->sprite = swapButtonSprites[swapActivated ? 1 : 0];
  ForgetFirstSwapElement();
  // Leaving the mode also comes through here at the end of a swap; testing swapActivated keeps
  // that call from turning a second tutorial page.
  if (isTutorial && swapActivated && (userLevel == 0 || userLevel == 1)) {
    engine::Object* cover = userLevel == 1 ? tutorialDiagonalBottomBlock : tutorialLinearBottomBlock;
    if (cover) cover->SetActive(true);
    ShowHandObjectOrNot(false, TutorialHand(userLevel, TutorialStep::SWAP_BUTTON));
    Invoke(&MainGameManager::TutorialPass, kTutorialPassDelay);
  }
}

void MainGameManager::ForgetFirstSwapElement() {
  // A pulse may be cut off at a reduced scale, so the dot is set back to full size. Once a swap
  // has begun the handle is empty and the scale is left alone.
  if (firstSwapElement && swapPingPongCoroutine && IsRoutineRunning(swapPingPongCoroutine)) {
    StopRoutine(swapPingPongCoroutine);
    SetScale(firstSwapElement, 1);
  }
  swapPingPongCoroutine = {};
  firstSwapElement = nullptr;
}

void MainGameManager::OpenJokerPopup() {
  StopClock();
  if (jokerStorePopup) ShowFadingIn(*jokerStorePopup);
  LogScreenView("Joker Popup");
}

// The clock pauses: timeStarted stays, so that closing the popup lets it run on.
void MainGameManager::StopClock() {
  if (timerCouroutine) StopRoutine(timerCouroutine);
}

bool MainGameManager::BoardShielded() const {
  // The pending restart counts as well, so the board stays closed for the half second between
  // closing the popup and the clock running again.
  return (jokerStorePopup && jokerStorePopup->activeInHierarchy()) || IsInvoking(&MainGameManager::StartTimerAgain);
}

void MainGameManager::SwapSelectionFrame() {
  // Selection reacts to the frame in which the finger lands; a resting finger would otherwise pick
  // and drop the same dot on alternate frames.
  if (engine::Input::touchCount() == 0 || engine::Input::GetTouch(0).phase != engine::TouchPhase::BEGAN) return;
  engine::Collider* collider = engine::Physics::OverlapPoint(GetCamPoint());
  CircleElement* dot = collider ? collider->GetComponent<CircleElement>() : nullptr;
  if (!dot) return;
  if (!firstSwapElement) {
    firstSwapElement = dot;
    PlaySFX(SoundEffect::DOT_PICKED);
    if (swapPingPongCoroutine) StopRoutine(swapPingPongCoroutine);
    swapPingPongCoroutine = StartRoutine(PlayCirclePingPongAnimation());
    if (isTutorial && (userLevel == 0 || userLevel == 1)) {
      // The taught dot stops taking touches, so a second tap cannot unselect it before the next
      // page comes.
      collider->SetEnabled(false);
      Invoke(&MainGameManager::TutorialPass, kTutorialPassDelay);
      ShowHandObjectOrNot(false, TutorialHand(userLevel, TutorialStep::FIRST_SWAP_DOT));
    }
    return;
  }
  if (dot == firstSwapElement) {
    ForgetFirstSwapElement();
    PlaySFX(SoundEffect::DOT_PICKED);
    return;
  }
  // Equal colours would exchange nothing, so the tap is ignored, no joker is spent and the first
  // dot goes on pulsing.
  if (dot->colorCode == firstSwapElement->colorCode) return;
  ChooseSecondSwapElement(*dot);
}

void MainGameManager::ChooseSecondSwapElement(CircleElement& second) {
  UserManager* profile = UserManager::Instance();
  // Jokers may have gone meanwhile (a merge with the cloud record): no swap without one.
  if (!SwapsAreFree() && (!profile || profile->GetUserJokerAmount() <= 0)) {
    // The mode is on at this point, so this call switches it off and forgets the first dot.
    SwapButtonClicked();
    OpenJokerPopup();
    return;
  }
  // The pulse and the exchange both write the first dot's scale, so the pulse has to end before
  // the exchange starts.
  if (swapPingPongCoroutine) StopRoutine(swapPingPongCoroutine);
  swapPingPongCoroutine = {};
  SetAllowInput(false);
  PlaySFX(SoundEffect::JOKER_SWAP);
  swapRoutine_ = StartRoutine(PlayCircleSwapAnimation(&second));
  if (!SwapsAreFree() && profile && profile->ShowJokerMiniPopup()) {
    if (swapPopupAnimator && swapPopupAnimator->object().activeInHierarchy()) swapPopupAnimator->StopAnim();
    dontShowSwapPopup = true;
    // Clearing the flag in the profile keeps later swaps out of this branch until something sets
    // it again.
    profile->SetShowJokerMiniPopup(false);
  }
  if (isTutorial) ShowHandObjectOrNot(false, TutorialHand(userLevel, TutorialStep::SECOND_SWAP_DOT));
}

engine::Routine MainGameManager::PlayCirclePingPongAnimation() {
  CircleElement* dot = firstSwapElement;
  float t = 0;
  while (true) {
    t += kPulseRate * engine::Time::smoothDeltaTime;
    // With a depth of 0.1, an easing value of 1 gives a scale of 0.9 and a value of 0 gives full
    // size.
    SetScale(dot, 1 - kPulseDepth * circlePingPongEasing.Evaluate(BackAndForth(t)));
    co_await engine::NextFrame{};
  }
}

engine::Routine MainGameManager::PlayCircleSwapAnimation(CircleElement* secondSwapElement) {
  CircleElement* first = firstSwapElement;
  CircleElement* second = secondSwapElement;
  float t = 0;
  while (t < 1) {
    t = std::min(1.f, t + kExchangeRate * engine::Time::smoothDeltaTime);
    SetScale(first, circleSwapEasing.Evaluate(t));
    SetScale(second, circleSwapEasing.Evaluate(t));
    co_await engine::NextFrame{};
  }
  // The codes change places at t = 1, the turning point of the animation. The first code is saved
  // because the next line paints over it.
  const int firstCode = first->colorCode;
  PaintCell(*first, second->colorCode);
  PaintCell(*second, firstCode);
  while (t > 0) {
    t = std::max(0.f, t - kExchangeRate * engine::Time::smoothDeltaTime);
    SetScale(first, circleSwapEasing.Evaluate(t));
    SetScale(second, circleSwapEasing.Evaluate(t));
    co_await engine::NextFrame{};
  }

  SetAllowInput(true);
  swapRoutine_ = {};
  // These two screens count no move, start no clock and spend no joker. The mode stays on, ready
  // for another pair, so just the first dot is forgotten.
  if (isStartLayoutScreen || isLevelEditorTestScreen) {
    firstSwapElement = nullptr;
    if (isLevelEditorTestScreen) CheckCompleteStatus();
    co_return;
  }
  // This test has to come before the count goes up, since it looks for a swap that is the first
  // move.
  if (moveCount() == 0 && !timeStarted) timerCouroutine = StartRoutine(SetTimer());
  SetMoveCount(moveCount() + 1);
  if (isTutorial) {
    TutorialPass();
  } else if (UserManager* profile = UserManager::Instance()) {
    UpdateJokerText(profile->DecreaseJokerAmount());
  }
  // Toggles the mode off after the joker is paid for; the joker check is skipped because the mode
  // is still on.
  SwapButtonClicked();
  CheckCompleteStatus();
}

void MainGameManager::UpdateJokerText(int amount) {
  if (jokerAmountText) jokerAmountText->text = std::to_string(amount);
}

void MainGameManager::PlusButtonClicked() {
  StopClock();
  LogEvent("Button", "Click", "Plus Button");
  LogScreenView("Joker Popup");
}

void MainGameManager::JokerPopupCloseClicked() {
  // A repeated tap replaces the pending restart instead of adding another.
  CancelInvoke(&MainGameManager::StartTimerAgain);
  Invoke(&MainGameManager::StartTimerAgain, kClockRestartDelay);
  LogScreenView("Game Screen");
}

void MainGameManager::StartTimerAgain() {
  // A clock that had not started before the popup waits for the first move as usual.
  if (!timeStarted) return;
  StopClock();
  timerCouroutine = StartRoutine(SetTimer());
}

}  // namespace lumevard
