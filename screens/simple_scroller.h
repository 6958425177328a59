#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "presentation/scrolled_rows.h"

namespace engine {
class BoxCollider;
class Collider;
class Object;
}  // namespace engine

namespace lumevard {

// A vertical list: the children of `content`, one row per `cellSize` from the top of the touch
// area down. A finger that lands on the touch area drags the list, stretching like a rubber band
// beyond either end; a release coasts to a stop or springs back inside the ends. Rows outside the
// two disable limits are switched off. The list scrolls only when its rows are taller than its
// area. Reads finger 0 itself while input is allowed and `scrollEnabled` is set.
class SimpleScroller : public engine::Behaviour, public ScrolledRows {
 public:
  static constexpr float kTapSeconds = 0.25f;
  static constexpr float kTapTravel = 0.1f;

  // Set in the scene.
  engine::Object* content = nullptr;          // the rows, in order
  engine::BoxCollider* touchArea = nullptr;   // on this object; also the visible frame
  engine::Curve easingSlowDown = engine::Curve::EaseInOut(0, 0, 1, 1);  // spring-back
  bool scrollEnabled = true;
  float cellSize = 1;
  float topDisableLimit = 0;     // rows standing higher (content y + row y) are switched off
  float bottomDisableLimit = 0;  // rows standing lower are switched off

  engine::Vector2 camPoint;
  engine::Vector2 prePos;
  bool isDragging = false;
  int mousePosBuffer = 5;
  int frameCountForMouseBuffer = 0;
  float smoothDelta = 0;
  float deltaY = 0;
  float tempDeltaY = 0;
  float touchStartTime = 0;
  float contentPosDiff = 0;
  float contentSize = 0;
  float timer = 0;
  float lastPosY = 0;
  float topLimit = 0;     // content y with the first row at the top of the area
  float bottomLimit = 0;  // content y with the last row at the bottom of the area
  std::vector<engine::Collider*> colls;  // under the finger when the last touch began

  // Lays the rows out again, as when the list is enabled: after its rows were filled.
  void RecalculateContent();
  // Whether the touch now ending is a tap on a row: it began on the list under a quarter second
  // ago and the list has moved less than a tenth of a unit since.
  bool CheckClickable() const override;
  engine::Object* Rows() const override { return content; }
  // Off at once; on from the end of this frame, so a touch ending now neither starts nor ends a drag.
  void EnableScrollValue(bool isEnable);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool Scrolls() const;
  bool TouchBeganOnList();
  void Drag();
  void Release();
  void Settle(float frameTime);
  void UpdateRowVisibility();
  float& ContentY() const;
  engine::Routine EnableScrollAtEndOfFrame();

  bool reportedMissingParts = false;
};

}  // namespace lumevard
