#pragma once
#include <string>

#include "presentation/theme_tint.h"

namespace engine {
class Object;
}

namespace lumevard {

// What the screens' builders share. They lay things out in reference pixels: 1024 fill the view's
// height, 100 make a world unit.
inline constexpr float kReferencePixel = 0.01f;

// A new child of `parent` at (x, y) reference pixels from it.
engine::Object* PlaceChild(engine::Object& parent, std::string name, float x, float y);

// Tints the object's sprite or text with entry `poolEntry` of the theme in use, following changes.
void FollowTheme(engine::Object& on, RendererTypeForTheme type, int poolEntry);

}  // namespace lumevard
