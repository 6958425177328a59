#pragma once
#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace lumevard {

class CustomButtonEvent;

// Turns the first touch into the pointer events of the object under it (CustomButtonEvent), once
// per frame before the components' Update. Owns the one switch that blocks all input:
// `allowInput`, which the board, the lists and the back key read too. The game's one dispatcher:
// a second one destroys its own object.
class CustomInputManager : public engine::Behaviour {
 public:
  static CustomInputManager* Instance() { return instance; }

  // A plain flag, not a count: whoever starts a transition clears it and sets it at its end.
  bool allowInput = true;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Dispatch();
  // The button takes this touch: input is on, or the button answers while it is off.
  bool Answers(const CustomButtonEvent* button) const;
  bool IsMouseOrTouchDown() const;
  bool IsMouseOrTouchUp() const;
  bool IsTouchFinished() const;
  engine::Vector2 GetCamPoint() const;
  bool PressedStillExists() const;

  engine::Vector2 camPoint;
  // The touch that began last began on a button, and its end has not been dispatched yet.
  bool clickedSomething = false;
  CustomButtonEvent* cbe = nullptr;
  std::weak_ptr<const void> cbeLifetime;

  static inline int refCount = 0;  // dispatchers created while the instance lives
  static inline CustomInputManager* instance = nullptr;
};

}  // namespace lumevard
