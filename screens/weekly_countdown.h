#pragma once
#include <cstdint>
#include <string>

namespace lumevard {

// How the weekly countdown shows the time left: the number (or minutes : seconds under an hour),
// the text id of the word after it, and which of the five forms it is, so that the row is laid out
// again only when the form changes.
struct CountdownForm {
  std::string number;
  const char* textId = "left";
  int location = 4;  // 0 days, 1 a day, 2 hours, 3 an hour, 4 minutes : seconds
};

CountdownForm WeeklyCountdownForm(std::int64_t millisecondsLeft);

}  // namespace lumevard
