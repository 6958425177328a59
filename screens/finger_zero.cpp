/*
 * Answers questions about touch 0 straight from the engine's input on each call, keeping no state
 * of its own.
 */
#include "screens/finger_zero.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "presentation/custom_input_manager.h"

namespace lumevard {
namespace {

// Needs a touch to exist, so callers test FingerDown first.
engine::TouchPhase FingerPhase() { return engine::Input::GetTouch(0).phase; }

}  // namespace

bool FingerDown() { return engine::Input::touchCount() > 0; }

bool FingerBegan() { return FingerDown() && FingerPhase() == engine::TouchPhase::BEGAN; }

bool FingerFinished() {
  return FingerDown() && (FingerPhase() == engine::TouchPhase::ENDED || FingerPhase() == engine::TouchPhase::CANCELLED);
}

// Has no such test: call it only while a finger is down.
engine::Vector2 FingerPoint() { return engine::Camera::MainView().ScreenToWorld(engine::Input::GetTouch(0).position); }

bool InputAllowed() {
  const CustomInputManager* input = CustomInputManager::Instance();
  return !input || input->allowInput;
}

}  // namespace lumevard
