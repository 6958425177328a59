#pragma once
#include <functional>
#include <vector>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

// One piece of building the screens, given the manager object that carries the switcher and the
// managers the screens' buttons call.
using ScreenBuildStep = std::function<void(engine::Scene& scene, engine::Object& manager)>;

// The game scene's screens in the pieces the loader builds them in, one per frame: the fade
// panel and the busy overlay, then each screen with its popups (the game screen is the board's,
// built with the manager object).
std::vector<ScreenBuildStep> GameScreensBuildSteps();

}  // namespace lumevard
