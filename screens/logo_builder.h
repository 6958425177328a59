#pragma once
#include <array>

#include "engine/sprite.h"
#include "presentation/theme_container.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace lumevard {

// The game's logo: a rounded tile holding nine dots, one of each colour, over the game's name.
struct Logo {
  engine::Object* root = nullptr;
  engine::SpriteRenderer* tile = nullptr;
};

// Builds the logo at (x, y) reference pixels under `parent`. It follows the theme in use; with a
// `fixedLook` it is drawn once in that theme instead (the loader scene has no themes yet).
Logo BuildLogo(engine::Object& parent, float x, float y, int order, const ThemeContainer::ThemePreset* fixedLook = nullptr);

// The logo's tile: [0] the usual one, [1] the snow theme's, with snow on its top.
std::array<engine::SpritePtr, 2> LogoTileSprites();

}  // namespace lumevard
