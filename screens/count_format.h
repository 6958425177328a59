#pragma once
#include <cstdint>
#include <string>

namespace lumevard {

// A like or play count as the community screens show it: at most three significant digits, cut
// rather than raised, with a k, M or B after a hair space ("1.2 k", "987 M"). A count below 0
// shows as 0.
std::string FormatNumber(std::int64_t num);

}  // namespace lumevard
