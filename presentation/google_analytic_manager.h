#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// The first analytics service reports from the game scene's start to its end.
class GoogleAnalyticManager : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool reporting_ = false;
};

}  // namespace lumevard
