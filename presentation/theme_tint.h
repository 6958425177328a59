#pragma once
#include <optional>

#include "engine/math.h"
#include "presentation/theme_container.h"

namespace engine {
class Object;
}

namespace lumevard {

// What a theme widget tints on its object.
enum class RendererTypeForTheme { SPRITE_RENDERER = 0, TEXT_MESH = 1 };

// Entry `colorPoolIndex` of a preset's colour pool; none (with a log line) when the preset is
// missing or its pool has no such entry.
std::optional<engine::Color> PoolColor(const ThemeContainer::ThemePreset* preset, int colorPoolIndex);

// Sets the colour of the object's sprite or text mesh; an object without one is left alone.
void Tint(engine::Object& object, RendererTypeForTheme rendererType, engine::Color color);
// The colour the object's sprite or text mesh shows now; none when it has no such renderer.
std::optional<engine::Color> TintOf(const engine::Object& object, RendererTypeForTheme rendererType);

}  // namespace lumevard
