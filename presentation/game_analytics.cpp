/*
 * Passes each report on to one or both analytics services, so callers need not know which service
 * takes what.
 */
#include "presentation/game_analytics.h"

#include "platform/analytics.h"

namespace lumevard {

void LogEvent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value,
              bool alsoCustom, std::string_view customLabel) {
  platform::Analytics::LogEvent(category, action, label, value);
  // The value is not passed to the second service. An empty customLabel, the default, means that
  // the ordinary label is used.
  if (alsoCustom) platform::Analytics::CustomEvent(category, action, customLabel.empty() ? label : customLabel);
}

void LogScreenVisit(std::string_view screenName) {
  platform::Analytics::LogScreen(screenName);
  platform::Analytics::ScreenVisit(screenName);
}

void LogScreenView(std::string_view screenName) { platform::Analytics::LogScreen(screenName); }

}  // namespace lumevard
