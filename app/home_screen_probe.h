#pragma once

namespace engine {
class Runtime;
}

namespace lumevard {

// Whether the game shows its home screen ready for play: the game scene runs, the home screen is
// shown and the profile's start-up has ended, its busy overlay gone.
bool HomeScreenReached(const engine::Runtime& runtime);

}  // namespace lumevard
