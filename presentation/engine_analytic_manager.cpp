/*
 * Reports the game's start, and reports its end only if Start had run, so the two stay paired.
 */
#include "presentation/engine_analytic_manager.h"

#include "platform/analytics.h"

namespace lumevard {

void EngineAnalyticManager::Start() {
  platform::Analytics::GameStart();
  started_ = true;
}

void EngineAnalyticManager::OnDestroy() {
  if (started_) platform::Analytics::GameOver();
  started_ = false;
}

}  // namespace lumevard
