#pragma once
#include "engine/behaviour.h"

namespace lumevard {

// Tells the second analytics service that the game started and, when the game scene ends (the
// player quits too), that it is over.
class EngineAnalyticManager : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool started_ = false;
};

}  // namespace lumevard
