#pragma once
#include "board/main_game_manager.h"
#include "presentation/theme_tint.h"

namespace engine {
class Object;
}

namespace lumevard {

class CustomButtonEvent;

// What the game screen's builders make its themed pieces of: each joins one of the board's theme
// groups, which the board colours with the level's theme when a level opens.

// Tints the object's sprite or text with entry `poolEntry` of the level's theme.
void TintWithLevel(MainGameManager::ThemeUpdateGroup& group, engine::Object& on, RendererTypeForTheme type,
                   int poolEntry);
// A button's face (its sprite) and ink (a text or icon on it) in the colours of `tier`, pressed
// while `events` holds the touch.
void AddButtonFace(MainGameManager::ThemeUpdateGroup& group, CustomButtonEvent& events, engine::Object& face, int tier);
void AddButtonInk(MainGameManager::ThemeUpdateGroup& group, CustomButtonEvent& events, engine::Object& ink, int tier);

}  // namespace lumevard
