/*
 * Finds a theme colour and puts it on an object, or reads back the one it shows, for the widgets
 * that follow a theme. A missing preset, pool entry or renderer ends in an empty result or no
 * change, so callers test the optional before they tint.
 */
#include "presentation/theme_tint.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace lumevard {

std::optional<engine::Color> PoolColor(const ThemeContainer::ThemePreset* preset, int colorPoolIndex) {
  if (!preset) {
    engine::Log::Error("theme widget: no theme preset to tint it with");
    return std::nullopt;
  }
  // A pool of four colours accepts 0 to 3. The preset was tested for null first, since its pool is
  // read here.
  if (colorPoolIndex < 0 || colorPoolIndex >= static_cast<int>(preset->colorPool.size())) {
    engine::Log::Error("theme widget: theme " + preset->themeId + " has no colour pool entry " +
                       std::to_string(colorPoolIndex));
    return std::nullopt;
  }
  return preset->colorPool[static_cast<std::size_t>(colorPoolIndex)];
}

void Tint(engine::Object& object, RendererTypeForTheme rendererType, engine::Color color) {
  if (rendererType == RendererTypeForTheme::TEXT_MESH) {
    if (auto* text = object.GetComponent<engine::TextMesh>()) text->color = color;
  } else if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
    sprite->color = color;
  }
}

std::optional<engine::Color> TintOf(const engine::Object& object, RendererTypeForTheme rendererType) {
  if (rendererType == RendererTypeForTheme::TEXT_MESH) {
    if (const auto* text = object.GetComponent<engine::TextMesh>()) return text->color;
  } else if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
    return sprite->color;
  }
  return std::nullopt;
}

}  // namespace lumevard
