/*
 * Starts reporting in Start and, on destruction, stops it only if it had been started.
 */
#include "presentation/google_analytic_manager.h"

#include "platform/analytics.h"

namespace lumevard {

void GoogleAnalyticManager::Start() {
  platform::Analytics::StartReporting();
  reporting_ = true;
}

void GoogleAnalyticManager::OnDestroy() {
  if (reporting_) platform::Analytics::StopReporting();
  reporting_ = false;
}

}  // namespace lumevard
