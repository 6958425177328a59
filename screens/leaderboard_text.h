#pragma once
#include <cstdint>
#include <string>

namespace engine {
class TextMesh;
}

namespace lumevard {

// A leaderboard time, "mm : ss . mmm" with hair spaces, minutes in two digits or more. Shown from
// whole milliseconds, so no field is ever one too low from float rounding.
std::string FormatLeaderboardTime(std::int64_t milliseconds);
// A time in seconds as the boards read it: taken to whole milliseconds once, as it was stored.
std::string FormatLeaderboardSeconds(float seconds);

// A row's "rank. name": cut to the row's width on the name as typed, then a right-to-left name is
// shaped, so the cut keeps the beginning of the name whichever way it reads.
void SetLeaderboardName(engine::TextMesh& mesh, int rank, const std::string& name);

}  // namespace lumevard
