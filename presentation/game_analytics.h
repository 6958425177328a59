#pragma once
#include <cstdint>
#include <string_view>

namespace lumevard {

// Every report of what the player does goes through here. An event goes to the first analytics
// service as category, action, label and value; with `alsoCustom` the second service gets it too,
// as a custom event named by the category with the action as key and the label as value, or
// `customLabel` where the second service is told a label of its own.
void LogEvent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value = 1,
              bool alsoCustom = false, std::string_view customLabel = {});

// A screen shown: a screen view to the first service and a screen visit to the second.
void LogScreenVisit(std::string_view screenName);
// A screen view to the first service only, as a popup over a screen is reported.
void LogScreenView(std::string_view screenName);

}  // namespace lumevard
