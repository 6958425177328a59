#pragma once

namespace lumevard {

// The state of a button that can be switched off or shown as not chosen: which resting colour of
// its tier it shows.
enum class ButtonPhase { ACTIVE = 0, DEACTIVE = 1, DISABLED = 2 };

}  // namespace lumevard
