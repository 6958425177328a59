#include "presentation/custom_input_manager.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "presentation/custom_button_event.h"

namespace lumevard {
namespace {

CustomButtonEvent* ButtonAt(engine::Vector2 world) {
  engine::Collider* collider = engine::Physics::OverlapPoint(world);
  return collider ? collider->object().GetComponent<CustomButtonEvent>() : nullptr;
}

}  // namespace

void CustomInputManager::Awake() {
  if (++refCount > 1) {
    object().Destroy();
    return;
  }
  instance = this;
  if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->SetTouchDispatcher([this] { Dispatch(); });
}

void CustomInputManager::OnDestroy() {
  if (instance != this) return;
  if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->SetTouchDispatcher({});
  // A later game scene makes its own.
  instance = nullptr;
  refCount = 0;
}

bool CustomInputManager::IsMouseOrTouchDown() const {
  return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::BEGAN;
}

bool CustomInputManager::IsTouchFinished() const {
  if (engine::Input::touchCount() == 0) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  return phase == engine::TouchPhase::ENDED || phase == engine::TouchPhase::CANCELLED;
}

bool CustomInputManager::IsMouseOrTouchUp() const { return IsTouchFinished() && clickedSomething; }

engine::Vector2 CustomInputManager::GetCamPoint() const {
  return engine::Camera::MainView().ScreenToWorld(engine::Input::GetTouch(0).position);
}

bool CustomInputManager::PressedStillExists() const { return cbe && !cbeLifetime.expired() && !cbe->destroyed(); }

bool CustomInputManager::Answers(const CustomButtonEvent* button) const {
  return button && (allowInput || button->answersWhileInputOff);
}

void CustomInputManager::Dispatch() {
  if (IsMouseOrTouchDown()) {
    camPoint = GetCamPoint();
    CustomButtonEvent* pressed = ButtonAt(camPoint);
    // While input is off a touch that begins elsewhere is not seen at all.
    if (!Answers(pressed)) {
      if (!allowInput) return;
      pressed = nullptr;
    }
    cbe = pressed;
    cbeLifetime = cbe ? cbe->lifetime() : std::weak_ptr<const void>();
    clickedSomething = cbe != nullptr;
    if (cbe) cbe->CallOnPointerDown();
  } else if (IsMouseOrTouchUp()) {
    // A touch that ends unseen disarms its button, or the next touch to end over it would click
    // it without having pressed it. The button keeps its pressed look until it is recoloured.
    if (PressedStillExists() && Answers(cbe)) {
      cbe->CallOnPointerUp();
      camPoint = GetCamPoint();
      // A cancelled touch was not let go on purpose: no click.
      const bool cancelled = engine::Input::GetTouch(0).phase == engine::TouchPhase::CANCELLED;
      if (!cancelled && PressedStillExists() && ButtonAt(camPoint) == cbe) cbe->CallOnPointerClick();
    }
    clickedSomething = false;
  }
}

}  // namespace lumevard
