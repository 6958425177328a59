#pragma once
#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace lumevard {

class LevelManager;
class SettingsManager;

// A horizontal carousel of level cards: the children of `content`, laid out left to right. The
// finger drags the row (it stretches beyond both ends), a release coasts briefly and centres the
// nearest card in the flick's direction, a short tap selects the centred card. Only a window of
// five cards around the current one is laid out each frame; a scroll bar under the row follows
// the position and can be dragged itself. Reads finger 0 while input is allowed.
class CustomScroll : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::Transform* content = nullptr;
  engine::Curve easingSlowDown = engine::Curve::EaseInOut(0, 0, 1, 1);
  engine::Curve easingScale = engine::Curve::EaseInOut(0, 0, 1, 1);
  float scaleStartPosX = 2.3f;
  float scaleCap = 1.4f;
  int startIndex = 0;
  engine::SpriteRenderer* sliderBackground = nullptr;  // its parent is the whole scroll bar
  engine::SpriteRenderer* sliderFill = nullptr;
  engine::Transform* sliderHandle = nullptr;

  LevelManager* levelMan = nullptr;
  float contentWidth = 0;  // the x of the last card's centre
  int shapeWidth = 0;
  int shapeHeight = 0;
  int offset = 0;
  engine::Vector2 camPoint;
  engine::Vector2 prePos;
  bool isDragging = false;
  float deltaX = 0;
  float tempDeltaX = 0;
  float timer = 0;
  float lastPosX = 0;
  int mousePosBuffer = 5;
  int frameCountForMouseBuffer = 0;
  float smoothDelta = 0;
  bool isCentering = false;
  engine::Transform* centeringTarget = nullptr;
  int currentIndex = 0;
  float touchStartTime = 0;
  float contentPosDiff = 0;
  float sliderFrom = 0;
  bool scrollHandleMoving = false;
  int fromIndex = 0;
  int toIndex = 0;
  float centeringSpeed = 0;
  int preScrollIndex = -1;
  SettingsManager* sm = nullptr;

  void SetLevelManager(LevelManager* _levelMan) { levelMan = _levelMan; }
  // Lays the row out from scratch with `startIndex` centred.
  void CalculateContentSize(int _shapeWidth, int _shapeHeight, int _offset);
  // Shows card `_index` (the last card when beyond it).
  void SetScrollPos(int _index);
  // The current card, within the cards; −1 with none.
  int GetCurrentIndex();
  // The scroll bar handle's press (true) and release (false).
  void MoveScroll(bool isMoving);

  int CardCount() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool TouchBeganOnRow() const;
  // The finger in the row's own units: the row shrinks with its screen on a narrow view.
  engine::Vector2 FingerOnRow() const;
  void HandleTap();
  void DragHandle();
  void DragRow();
  void Settle(float frameTime);
  void CenterClosestOne(int sign);
  int NearestCardInWindow() const;  // −1 before the first layout
  void ScaleContentElements();
  void RepositionContentElements();
  void RepositionScrollHandle();
  // The fill runs from the track's left end to the handle.
  void PlaceScrollFill();
  void MoveTowardsTarget(float frameTime);
  float TrackHalfWidth() const;
};

}  // namespace lumevard
