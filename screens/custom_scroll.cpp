/*
 * Runs a horizontal row of cards that can be dragged, flicked, tapped or moved by its scroll bar.
 * Each frame Update reads the finger, lets a released row coast or spring back, then scales and
 * lays out the cards near the current one, pulls the row towards its target card and moves the
 * scroll handle to match. `currentIndex`, `contentWidth` and the row's offset tie these steps
 * together: the layout computes the width that the next frame's dragging and settling rely on.
 * CalculateContentSize or SetScrollPos sets up the row on its start card.
 */
#include "screens/custom_scroll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object.h"
#include "engine/physics.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_effect.h"
#include "screens/carousel_motion.h"
#include "screens/finger_zero.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

constexpr float kTapSeconds = 0.25f;
constexpr float kTapTravel = 0.1f;
// Turns card widths and gaps, given in pixels, into world units.
constexpr float kPixel = 0.01f;

}  // namespace

int CustomScroll::CardCount() const { return content ? content->childCount() : 0; }

void CustomScroll::Start() {
  if (levelMan) sm = levelMan->GetComponent<SettingsManager>();
  currentIndex = startIndex;
}

// The layout reports a card only when it differs from the last one reported, so a row switched on
// again has to announce its card here.
void CustomScroll::OnEnable() {
  if (levelMan) levelMan->SetLevelInfo(currentIndex);
}

// A touch that hits another object's collider, such as the scroll handle's, does not start a drag
// of the row.
bool CustomScroll::TouchBeganOnRow() const {
  if (!FingerBegan()) return false;
  const engine::Collider* hit = engine::Physics::OverlapPoint(FingerPoint());
  return hit && &hit->object() == &object();
}

// Ends the drag in either case. It counts as a tap only if it was short and left the row within
// 0.1 of where it stood at the touch; the card opened is `currentIndex`, not the one under the
// finger.
void CustomScroll::HandleTap() {
  if (!FingerFinished() || !isDragging) return;
  isDragging = false;
  const bool quick = static_cast<float>(engine::Time::time) - touchStartTime < kTapSeconds;
  if (quick && std::fabs(contentPosDiff - content->localPosition.x) < kTapTravel) {
    if (sm) sm->PlaySFX(SoundEffect::LEVEL_CARD_TAPPED);
    if (levelMan) levelMan->LevelSelected(CardCount() < 2 ? 0 : currentIndex);
  }
}

void CustomScroll::Update() {
  if (!content) return;
  const int n = CardCount();
  engine::Object* scrollBar = sliderBackground ? sliderBackground->object().parent() : nullptr;
  // A single card has nowhere to scroll to, so the row is pinned at 0, the bar is hidden and only
  // taps are handled.
  if (n < 2) {
    content->localPosition = {0, 0, 0};
    if (scrollBar) scrollBar->SetActive(false);
    if (!InputAllowed()) return;
    if (TouchBeganOnRow()) {
      isDragging = true;
      prePos = FingerPoint();
      touchStartTime = static_cast<float>(engine::Time::time);
      contentPosDiff = content->localPosition.x;
    }
    HandleTap();
    return;
  }
  if (scrollBar) scrollBar->SetActive(true);
  const float frameTime = engine::Time::smoothDeltaTime;
  if (scrollHandleMoving) DragHandle();
  if (InputAllowed()) DragRow();
  if (!isDragging && !scrollHandleMoving) Settle(frameTime);
  // Scaling goes before the layout, which spaces the cards by their scales. The pull towards the
  // target follows, so that it aims at positions laid out in this frame.
  ScaleContentElements();
  RepositionContentElements();
  MoveTowardsTarget(frameTime);
  // While the handle is being dragged it drives the row, so the row must not move it back.
  if (!scrollHandleMoving) RepositionScrollHandle();
}

// The result is negative: it is the x of the track's left end, and its negation is the right end.
// A track 3 wide at scale 1 gives -1.5.
float CustomScroll::TrackHalfWidth() const {
  if (!sliderBackground) return 0;
  const float width = sliderBackground->size.x != 0 ? sliderBackground->size.x
                      : sliderBackground->sprite      ? sliderBackground->sprite->size().x
                                                      : 0;
  return width * -0.5f * sliderBackground->transform().localScale.x;
}

// Dividing by the row's world scale makes finger movement match the row's own units. The row's
// position is not subtracted, which is enough because callers use only differences between points.
engine::Vector2 CustomScroll::FingerOnRow() const {
  const engine::Vector2 world = FingerPoint();
  const engine::Vector3 scale = transform().lossyScale();
  return {scale.x != 0 ? world.x / scale.x : world.x, scale.y != 0 ? world.y / scale.y : world.y};
}

void CustomScroll::DragHandle() {
  if (!sliderHandle) return;
  if (FingerBegan()) prePos = FingerOnRow();
  if (!FingerDown()) return;
  camPoint = FingerOnRow();
  sliderFrom = TrackHalfWidth();
  sliderHandle->localPosition.x = std::clamp(sliderHandle->localPosition.x + camPoint.x - prePos.x, sliderFrom, -sliderFrom);
  PlaceScrollFill();
  const float w = contentWidth;
  const int n = CardCount();
  // Maps the handle's place on the track to the row's offset: with ends at ±1.5 and w = 8, a
  // handle at 0 gives -4. The check avoids dividing by a track of no width.
  if (sliderFrom != 0) content->localPosition.x = std::clamp(-w * (sliderHandle->localPosition.x - sliderFrom) / (-2 * sliderFrom), -w, 0.f);
  const float x = content->localPosition.x;
  // An estimate that picks which cards get laid out; RepositionContentElements then replaces it
  // with a card it finds within a unit of the centre.
  currentIndex = w == 0 ? 0 : std::max(0, static_cast<int>(std::floor(std::fabs(x / w) * static_cast<float>(n - 1))) + 1);
  if (currentIndex >= n) {
    currentIndex = n - 1;
    centeringTarget = content->GetChild(n - 1);
  }
  prePos = camPoint;
}

void CustomScroll::DragRow() {
  // A new touch drops any centring in progress and restarts the evening-out of the movement, along
  // with the time and offset that HandleTap compares against.
  if (TouchBeganOnRow()) {
    isDragging = true;
    prePos = FingerOnRow();
    deltaX = 0;
    isCentering = false;
    mousePosBuffer = 5;
    frameCountForMouseBuffer = 0;
    smoothDelta = 0;
    touchStartTime = static_cast<float>(engine::Time::time);
    contentPosDiff = content->localPosition.x;
  }
  if (FingerDown() && isDragging && !FingerFinished()) {
    camPoint = FingerOnRow();
    deltaX = EvenedDragDelta(camPoint.x - prePos.x, mousePosBuffer, frameCountForMouseBuffer, smoothDelta);
    content->localPosition.x = DragRowStep(content->localPosition.x, deltaX, contentWidth);
    prePos = camPoint;
  }
  if (FingerFinished() && isDragging) {
    // Settle starts from these values: `lastPosX` is where a spring back begins, and `tempDeltaX`
    // keeps the release movement while `deltaX` changes during the coast.
    lastPosX = content->localPosition.x;
    timer = 0;
    deltaX *= 0.25f;
    tempDeltaX = deltaX;
    isCentering = false;
    // Clears `isDragging`, so Settle takes over within the same Update.
    HandleTap();
  }
}

// Handles a row nobody holds in one of three states: beyond an end it eases back, after a release
// it coasts, and otherwise it stays drawn to its target card.
void CustomScroll::Settle(float frameTime) {
  const float w = contentWidth;
  float& x = content->localPosition.x;
  const int n = CardCount();
  if (x < -w || x > 0) {
    const float end = x < -w ? -w : 0.f;
    deltaX = 0;
    // The way back takes half a second, since the timer gains 2 per second.
    timer = std::clamp(timer + 2 * frameTime, 0.f, 1.f);
    x = lastPosX + (end - lastPosX) * std::clamp(easingSlowDown.Evaluate(timer), 0.f, 1.f);
    isCentering = false;
    currentIndex = end < 0 ? n - 1 : 0;
    // Once back at the end the row stays on the end card, not on the card the drag began from.
    centeringTarget = content->GetChild(currentIndex);
    return;
  }
  if (timer < 1 && !isCentering) {
    // `tempDeltaX` is already a quarter of the last movement, so a release slower than 0.04 in its
    // frame skips the coast and goes to the nearer card.
    if (deltaX != 0 && std::fabs(tempDeltaX) >= 0.01f) {
      const CoastFrame coast = CoastStep({x, deltaX, timer}, tempDeltaX, w, frameTime);
      x = coast.x;
      deltaX = coast.deltaX;
      timer = coast.timer;
      if (timer >= 1) CenterClosestOne(FlickSign(tempDeltaX));
    } else {
      timer = 1;
      CenterClosestOne(0);
    }
    return;
  }
  // Set again on each resting frame, because MoveTowardsTarget clears it on arrival while later
  // layouts may still shift the card.
  isCentering = true;
}

void CustomScroll::CenterClosestOne(int sign) {
  const int n = CardCount();
  std::vector<float> cardX(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) cardX[static_cast<std::size_t>(k)] = content->GetChild(k)->localPosition.x;
  const CentreChoice choice = ChooseCardToCentre(content->localPosition.x, contentWidth, cardX, sign);
  if (choice.current >= 0) currentIndex = choice.current;
  // A row resting on an end card has no card further in the flick's direction: it keeps the
  // card nearest the centre line rather than going back to the card the drag began from.
  const int chosen = choice.chosen >= 0 ? choice.chosen : NearestCardInWindow();
  if (chosen < 0) return;
  isCentering = true;
  centeringTarget = content->GetChild(chosen);
  currentIndex = chosen;
}

// Looks only at the cards of the latest layout, measuring from world x 0. Equal distances keep the
// earlier card, and an empty window gives -1.
int CustomScroll::NearestCardInWindow() const {
  int nearest = -1;
  float best = 0;
  for (int k = fromIndex; k < toIndex; ++k) {
    const float distance = std::fabs(content->GetChild(k)->position().x);
    if (nearest < 0 || distance < best) {
      nearest = k;
      best = distance;
    }
  }
  return nearest;
}

void CustomScroll::ScaleContentElements() {
  const CardWindow w = CardWindowAround(currentIndex, CardCount());
  for (int k = w.from; k < w.to; ++k) {
    engine::Transform& card = *content->GetChild(k);
    const float s = CardScaleAt(card.position().x, scaleStartPosX, scaleCap, easingScale);
    card.localScale = {s, s, s};
  }
}

void CustomScroll::RepositionContentElements() {
  const int n = CardCount();
  const CardWindow w = CardWindowAround(currentIndex, n);
  fromIndex = w.from;
  toIndex = w.to;
  for (int k = w.from; k < w.to; ++k) content->GetChild(k)->object().SetActive(false);
  if (levelMan) levelMan->SetActiveGroup(fromIndex, toIndex);
  const float sw = static_cast<float>(shapeWidth), off = static_cast<float>(offset);
  // `r` starts at the left edge of the first card laid out, counting those before it at scale 1.
  // With cards 400 wide, gaps of 40 and fromIndex 3 it is 2.4 + 2 × 4.4 = 11.2.
  float r = fromIndex == 0 ? 0 : (sw * 0.5f + off) * kPixel + static_cast<float>(fromIndex - 1) * (sw + off) * kPixel;
  for (int k = w.from; k < w.to; ++k) {
    engine::Object* card = &content->GetChild(k)->object();
    card->SetActive(true);
    const float scale = card->transform().localScale.x;
    // Card 0 is centred on 0, so its left half is not added; likewise the last card adds no right
    // half, leaving `r` at its centre.
    if (k > 0) r += sw * scale * 0.5f * kPixel;
    card->transform().localPosition = {r, 0, 0};
    if (k < n - 1) r += (sw * scale * 0.5f + off) * kPixel;
    const float worldX = card->transform().position().x;
    if (worldX > -1 && worldX < 1) {
      currentIndex = k;
      if (k != preScrollIndex && levelMan) levelMan->SetLevelInfo(k);
      preScrollIndex = currentIndex;
    }
  }
  // Cards to the right of the window are counted at scale 1 as well.
  if (toIndex < n) r += sw * 0.5f * kPixel + (sw + off) * kPixel * static_cast<float>(n - toIndex - 1);
  if (fromIndex != 0 && toIndex != n) r -= off * kPixel;
  contentWidth = r;
}

void CustomScroll::MoveTowardsTarget(float frameTime) {
  if (!isCentering || !centeringTarget) return;
  const engine::Vector3 target = centeringTarget->localPosition;
  engine::Vector3& at = content->localPosition;
  // The row's offset is the negative of the card's place in it: a card at 4.4 is centred when the
  // row stands at -4.4.
  const engine::Vector3 goal{-target.x, -target.y, -target.z};
  const float dx = goal.x - at.x, dy = goal.y - at.y, dz = goal.z - at.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float step = frameTime * centeringSpeed;
  // Landing exactly on the goal when it is within one step prevents overshooting and lets the
  // equality test below succeed.
  if (distance <= step || distance == 0) {
    at = goal;
  } else {
    at = {at.x + dx / distance * step, at.y + dy / distance * step, at.z + dz / distance * step};
  }
  if (at.x == -target.x && centeringTarget->position().x == 0) {
    isCentering = false;
    // Returns to the normal speed after the fast pull that CalculateContentSize sets.
    centeringSpeed = 4;
  }
}

void CustomScroll::RepositionScrollHandle() {
  if (!sliderHandle) return;
  sliderFrom = TrackHalfWidth();
  // Runs from 0 to -1 along the row, moving the handle from the left end to the right. A row of no
  // width at offset 0 gives NaN, which is caught below.
  const float ratio = content->localPosition.x / contentWidth;
  const float handleX = sliderFrom + ratio * 2 * sliderFrom;
  if (std::isnan(handleX)) return;
  sliderHandle->localPosition.x = std::clamp(handleX, sliderFrom, -sliderFrom);
  PlaceScrollFill();
}

// Stretches the fill from the track's left end to the handle: with the end at -1.5 and the handle
// at 0 it is 1.5 wide, centred on -0.75. Callers must have set `sliderFrom` and checked
// `sliderHandle` first.
void CustomScroll::PlaceScrollFill() {
  if (!sliderFill) return;
  const float handleWorldX = sliderHandle->position().x;
  sliderFill->transform().localPosition.x = (handleWorldX + sliderFrom) * 0.5f;
  sliderFill->size = {handleWorldX - sliderFrom, sliderFill->size.y};
}

void CustomScroll::MoveScroll(bool isMoving) {
  scrollHandleMoving = isMoving;
  if (!isMoving) CenterClosestOne(0);
}

// Also writes the clamped index back; -1 means there are no cards.
int CustomScroll::GetCurrentIndex() {
  const int n = CardCount();
  currentIndex = n == 0 ? -1 : std::clamp(currentIndex, 0, n - 1);
  return currentIndex;
}

void CustomScroll::SetScrollPos(int _index) {
  const int n = CardCount();
  // Without cards an index of 0 or more becomes -1, and CalculateContentSize then stops after the
  // layout.
  startIndex = _index >= n ? n - 1 : _index;
  CalculateContentSize(shapeWidth, shapeHeight, offset);
}

void CustomScroll::CalculateContentSize(int _shapeWidth, int _shapeHeight, int _offset) {
  shapeWidth = _shapeWidth;
  shapeHeight = _shapeHeight;
  offset = _offset;
  const int n = CardCount();
  // The layout switches only the cards in its window, so the others have to be hidden here.
  for (int k = 0; k < n; ++k) content->GetChild(k)->object().SetActive(false);
  currentIndex = startIndex;
  RepositionContentElements();
  if (n == 0 || startIndex < 0) return;
  content->localPosition.x = 1 - content->GetChild(startIndex)->localPosition.x;
  // Scales depend on where the cards stand, and spacing depends on the scales, so the row is laid
  // out again and its offset taken afresh from the start card's new place.
  ScaleContentElements();
  RepositionContentElements();
  content->localPosition.x = 1 - content->GetChild(startIndex)->localPosition.x;
  // The start card stands a unit off the centre line and is pulled onto it; on a narrow screen
  // the unit is more than half the cards' pitch, so the nearest card would be the one before.
  isCentering = true;
  centeringTarget = content->GetChild(startIndex);
  currentIndex = startIndex;
  // Fast enough to cover the one unit in a single frame of 0.01 s or longer.
  centeringSpeed = 100;
}

}  // namespace lumevard
