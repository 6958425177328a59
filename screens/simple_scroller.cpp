/*
 * Scrolls a column of rows by changing a single number, the local y of `content`, between topLimit
 * and bottomLimit. RecalculateContent lays out the rows and sets those limits, so it has to run
 * again when rows are added or removed. Update then reads the finger each frame and hands over to
 * Drag, Release or Settle; Release leaves the start values that Settle works from. CheckClickable
 * compares against the time and position noted when the touch began.
 */
#include "screens/simple_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "screens/carousel_motion.h"
#include "screens/finger_zero.h"

namespace lumevard {

float& SimpleScroller::ContentY() const { return content->transform().localPosition.y; }

void SimpleScroller::OnEnable() { RecalculateContent(); }

void SimpleScroller::RecalculateContent() {
  if (!content || !touchArea) {
    if (!reportedMissingParts)
      engine::Log::Error("List " + object().name + " has no " + (content ? "touch area" : "content") + "; it stands still");
    reportedMissingParts = true;
    return;
  }
  // With an area 8 high and offset -1, the frame runs from 3 down to -5 and topLimit is 3. Ten
  // rows of cell size 1 give a bottomLimit of 10 + (-1 - 4) = 5, which puts the end of the last
  // row at 5 - 10 = -5.
  ContentY() = touchArea->size.y * 0.5f + touchArea->offset.y;
  topLimit = ContentY();
  contentSize = 0;
  for (int k = 0; k < content->childCount(); ++k) {
    content->child(k)->transform().localPosition = {0, -contentSize, 0};
    contentSize += cellSize;
  }
  bottomLimit = contentSize + (touchArea->offset.y - touchArea->size.y * 0.5f);
  lastPosY = ContentY();
  UpdateRowVisibility();
}

void SimpleScroller::UpdateRowVisibility() {
  for (int k = 0; k < content->childCount(); ++k) {
    engine::Object* row = content->child(k);
    const float y = ContentY() + row->transform().localPosition.y;
    row->SetActive(bottomDisableLimit <= y && y <= topDisableLimit);
  }
}

// Update relies on this before it calls Settle: bottomLimit lies above topLimit just when the rows
// are taller than the area, and std::clamp needs its bounds in that order.
bool SimpleScroller::Scrolls() const { return contentSize > touchArea->size.y; }

bool SimpleScroller::CheckClickable() const {
  if (!content) return true;
  const bool quick = static_cast<float>(engine::Time::time) - touchStartTime < kTapSeconds;
  return quick && std::fabs(ContentY() - contentPosDiff) < kTapTravel;
}

void SimpleScroller::EnableScrollValue(bool isEnable) {
  if (!isEnable) {
    scrollEnabled = false;
  } else if (object().activeInHierarchy()) {
    StartRoutine(EnableScrollAtEndOfFrame());
  } else {
    scrollEnabled = true;  // reads nothing until it is shown anyway
  }
}

engine::Routine SimpleScroller::EnableScrollAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  scrollEnabled = true;
}

bool SimpleScroller::TouchBeganOnList() {
  if (!FingerBegan()) return false;
  colls = engine::Physics::OverlapPointAll(FingerPoint());
  // Looks through everything under the finger, so a row button lying over the touch area does not
  // keep the list from being dragged.
  return std::any_of(colls.begin(), colls.end(), [this](const engine::Collider* c) { return &c->object() == &object(); });
}

void SimpleScroller::Update() {
  if (!content || !touchArea) return;
  const bool readsTouches = InputAllowed() && scrollEnabled;
  if (!Scrolls()) {
    // The rows fit and never move, but their buttons still ask whether a touch was a tap.
    if (readsTouches && TouchBeganOnList()) {
      touchStartTime = static_cast<float>(engine::Time::time);
      contentPosDiff = ContentY();
    }
    return;
  }
  if (readsTouches) {
    if (TouchBeganOnList()) {
      isDragging = true;
      prePos = FingerPoint();
      mousePosBuffer = 5;
      frameCountForMouseBuffer = 0;
      smoothDelta = 0;
      // Without this reset, a touch lifted before any drag would coast on with the previous drag's
      // speed.
      deltaY = 0;
      touchStartTime = static_cast<float>(engine::Time::time);
      contentPosDiff = ContentY();
    }
    if (isDragging && FingerDown() && !FingerFinished()) Drag();
    if (isDragging && FingerFinished()) Release();
  }
  // Also runs in the frame of the release, so the motion goes on without a pause.
  if (!isDragging) Settle(engine::Time::smoothDeltaTime);
}

void SimpleScroller::Drag() {
  camPoint = FingerPoint();
  deltaY = EvenedDragDelta(camPoint.y - prePos.y, mousePosBuffer, frameCountForMouseBuffer, smoothDelta);
  // The carousel's rubber band, with the list's lowest allowed y as its far end.
  ContentY() = bottomLimit + DragRowStep(ContentY() - bottomLimit, deltaY, bottomLimit - topLimit);
  UpdateRowVisibility();
  prePos = camPoint;
}

void SimpleScroller::Release() {
  isDragging = false;
  timer = 0;
  lastPosY = ContentY();
  tempDeltaY = deltaY;
}

void SimpleScroller::Settle(float frameTime) {
  float& y = ContentY();
  if (y < topLimit || y > bottomLimit) {
    const float end = y < topLimit ? topLimit : bottomLimit;
    deltaY = 0;
    // The timer gains 2 per second, so spring-back and coasting last half a second. The spring
    // runs from lastPosY, the place of release, and not from the current y, which would bend the
    // curve.
    timer = std::clamp(timer + 2 * frameTime, 0.f, 1.f);
    y = lastPosY + (end - lastPosY) * std::clamp(easingSlowDown.Evaluate(timer), 0.f, 1.f);
    UpdateRowVisibility();
  } else if (timer < 1 && std::fabs(tempDeltaY) >= 0.01f) {
    timer = std::clamp(timer + 2 * frameTime, 0.f, 1.f);
    // The speed falls off evenly: a last drag step of 0.3 still moves the list 0.15 per frame at
    // timer 0.5.
    deltaY = tempDeltaY * (1 - timer);
    y = std::clamp(y + deltaY, topLimit, bottomLimit);
    UpdateRowVisibility();
  }
}

}  // namespace lumevard
