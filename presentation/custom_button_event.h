#pragma once
#include <memory>

#include "engine/behaviour.h"
#include "presentation/scene_bound_event.h"

namespace lumevard {

// The pointer events of a touchable object (one with a 2D collider), raised by the touch
// dispatcher: pointer-down when a touch begins on the object, pointer-up when that touch ends,
// click when it ends with the finger still over the object.
class CustomButtonEvent : public engine::Behaviour {
 public:
  SceneBoundEvent onPointerDown;
  SceneBoundEvent onPointerUp;
  SceneBoundEvent onPointerClick;
  // Answers while the input switch is off, which every other button waits out: for a way out
  // that must work during the transitions and animations that hold input (the tutorial's skip).
  bool answersWhileInputOff = false;

  // Raise the events from code, exactly as the dispatcher does.
  void CallOnPointerDown() const { onPointerDown.Raise(); }
  void CallOnPointerUp() const { onPointerUp.Raise(); }
  void CallOnPointerClick() const { onPointerClick.Raise(); }

  // Expires when the component is destroyed, so a holder can tell in a later frame.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 protected:
  void OnDestroy() override { lifetime_.reset(); }

 private:
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace lumevard
