/*
 * Turns the first finger's touches into line drags or swap taps, once per frame from Update.
 * TouchDown arms a drag on the dot under the finger, DragFrame waits for a direction and then
 * picks the line and moves it, and EndOfTouch hands it to ReleaseSequence. isDragging marks an
 * armed drag and tempSequence a held line; a drag can be armed before any line is held.
 */
#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/slide_motion.h"
#include "board/tutorial_pages.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "presentation/sound_effect.h"

namespace lumevard {

namespace {

bool Finished(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::ENDED || phase == engine::TouchPhase::CANCELLED;
}

}  // namespace

engine::Vector2 MainGameManager::GetCamPoint() const {
  // Reads touch 0, so callers first make sure that a touch exists.
  const engine::Vector2 screen = engine::Input::GetTouch(0).position;
  if (const engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  return engine::Camera::MainView().ScreenToWorld(screen);
}

bool MainGameManager::ReadsTouches() const {
  return AllowInput() && !BoardShielded() && screens && screens->GameScreenShown();
}

void MainGameManager::Update() {
  FollowScreenSize();
  if (!ReadsTouches()) {
    DropLiftedDrag();
    return;
  }
  if (swapActivated) {
    SwapSelectionFrame();
    return;
  }
  if (engine::Input::touchCount() == 0) return;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  if (phase == engine::TouchPhase::BEGAN) {
    TouchDown();
  } else if (isDragging) {
    // The lifting frame passes here before EndOfTouch, so the finger's last movement still counts.
    DragFrame();
  }
  if (Finished(phase) && isDragging) EndOfTouch();
}

void MainGameManager::TouchDown() {
  camPoint = GetCamPoint();
  currentCircle = nullptr;
  if (engine::Collider* collider = engine::Physics::OverlapPoint(camPoint))
    currentCircle = collider->GetComponent<CircleElement>();
  if (!currentCircle) return;
  prePos = camPoint;
  isDragging = true;
  directionReader.TouchDown();
  moveRatio = 0;
  PlaySFX(SoundEffect::DOT_PICKED);
  // A slide page's hand steps aside for the finger.
  if (!isTutorial) return;
  const TutorialPage* page = FindTutorialPage(userLevel, tutorialPageIndex);
  if (page && page->step == TutorialStep::SLIDE) ShowHandObjectOrNot(false, page->hand);
}

void MainGameManager::DragFrame() {
  camPoint = GetCamPoint();
  deltaX = camPoint.x - prePos.x;
  deltaY = camPoint.y - prePos.y;
  MoveDirection decided = directionReader.DragFrame(isDiagonal, {deltaX, deltaY});
  if (isTutorial) decided = TutorialDirection(userLevel, tutorialPageIndex, decided);
  if (decided != MoveDirection::NONE) {
    moveDirection = decided;
    PickSequence();
    SetSides();
    // The movement that decided the direction does not move the line.
    deltaX = 0;
    deltaY = 0;
  }
  // Until a line is held prePos stays at the touch point, so deltaX and deltaY grow from there and
  // slow movements still add up to a direction.
  if (tempSequence.empty()) return;
  FollowFinger();
  prePos = camPoint;
}

void MainGameManager::FollowFinger() {
  const engine::Vector2 move = FollowMovement(moveDirection, {deltaX, deltaY}, directionAngle);
  const engine::Vector3 at = tempContainer->transform().position();
  tempContainer->transform().SetPosition({at.x + move.x, at.y + move.y, at.z});
  ShiftCircles();
}

void MainGameManager::EndOfTouch() {
  PlaySFX(SoundEffect::DRAG_RELEASED);
  releaseSequenceCouroutine = StartRoutine(ReleaseSequence());
  // Were the drag still armed, the next Update would find input off and DropLiftedDrag would let
  // go of the line in the middle of its easing.
  isDragging = false;
  directionReader.findDirection = false;
  currentCircle = nullptr;
}

// While input is off the board reads no finger; a finger that lifts meanwhile must not leave its
// drag armed with the line still held, so the line is let go where it stands.
void MainGameManager::DropLiftedDrag() {
  if (!isDragging) return;
  if (engine::Input::touchCount() > 0) {
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    // A touch that has just begun is a new finger, which means the dragging one has lifted.
    if (!Finished(phase) && phase != engine::TouchPhase::BEGAN) return;
  }
  isDragging = false;
  directionReader.findDirection = false;
  currentCircle = nullptr;
  if (tempSequence.empty()) return;
  // No easing here: the line goes straight to the nearer step, and a net shift still counts as a
  // move.
  LetGoOfLine(ReleaseStep(moveDirection, tempContainer->transform().position().xy(), layout_));
}

}  // namespace lumevard
