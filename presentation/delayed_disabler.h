#pragma once
#include "engine/behaviour.h"

namespace engine {
class Object;
}

namespace lumevard {

// Hides a target a fixed time after the last request; sits on a touch area, which it switches
// on again each time it is enabled.
class DelayedDisabler : public engine::Behaviour {
 public:
  engine::Object* targetObj = nullptr;
  float delay = 1;  // seconds of scaled time

  // A later request replaces a pending one.
  void StartDelayedDisable();
  void DisableObj();

 protected:
  void OnEnable() override;
};

}  // namespace lumevard
