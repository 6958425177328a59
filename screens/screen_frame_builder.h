#pragma once
#include <string>

#include "engine/math.h"

#include "screens/screen_transition.h"

namespace engine {
class Object;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace lumevard {

class CustomButtonEvent;
class GameScreensHandler;
class ScreenChanger;

// Every screen's frame: its root at the origin with a background that follows the theme and is
// scaled to the screen by the switcher. Only the home screen starts shown.
engine::Object* BuildScreenFrame(engine::Scene& scene, std::string name, GameScreensHandler& sh);

// The screen's title under its top bar: a localized text, or an icon when `isIcon`.
void AddScreenTitle(engine::Object& screen, std::string text, bool isIcon = false);

// A round icon button of the screen's top bar that leads from `from` to `to`: at the left for
// the back button, at the right for a second way out.
enum class TopBarSide { LEFT, RIGHT };
ScreenChanger* AddTopBarButton(engine::Object& screen, std::string name, GameScreensHandler& sh, ScreenType from,
                               ScreenType to, const char* glyph, TopBarSide side);
ScreenChanger* AddBackButton(engine::Object& screen, GameScreensHandler& sh, ScreenType from, ScreenType to);
// A top bar button that does something else than change the screen: its pointer events.
CustomButtonEvent* AddTopBarAction(engine::Object& screen, std::string name, const char* glyph, TopBarSide side);
// Where a top bar button of that side stands, in reference pixels.
engine::Vector2 TopBarPlace(TopBarSide side);

// The panel where a screen's content stands, marked with the screen's icon until it has some.
engine::Object* AddContentPanel(engine::Object& screen, const char* glyph);

}  // namespace lumevard
