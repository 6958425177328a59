#pragma once
#include <span>
#include <string_view>

#include "screens/screen_transition.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumevard {

class GameScreensHandler;

// Makes a screen's root and its popups and wires its buttons to the managers beside the switcher.
using ScreenBuilder = engine::Object* (*)(engine::Scene& scene, GameScreensHandler& sh);

// One way into a screen: the transition it runs when the change comes from its outgoing screen.
struct ScreenArrival {
  ScreenTransition transition;  // its incoming screen is the row's own
  // Also taken when the change comes from any other screen; the outgoing screen it moves stays
  // its own.
  bool fromAnyScreen = false;
};

// A screen of the game scene, as the one table of screens holds it.
struct ScreenRow {
  ScreenType type;
  std::string_view name;  // the name its visits are reported under
  // None for the game screen and the editor, which the board and the editor build with their managers.
  ScreenBuilder build;
  std::span<const ScreenArrival> arrivals;
  // A change towards it first stops every transition still running.
  bool stopsRunningTransitions = true;
};

// Every screen, in the order of its ScreenType value.
std::span<const ScreenRow> ScreenRows();
const ScreenRow& ScreenRowOf(ScreenType screen);

}  // namespace lumevard
