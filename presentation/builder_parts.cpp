/*
 * Small helpers that add a child or a component to an object and fill in its settings, converting
 * reference pixels to world units on the way. A builder typically places a child first, then gives
 * it a sprite or text, and then adds tinting, localisation or a touch area to the same object.
 */
#include "presentation/builder_parts.h"

#include <utility>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/text_updater.h"
#include "presentation/theme_updater.h"

namespace lumevard {

engine::Object* PlaceChild(engine::Object& parent, std::string name, float x, float y, float z) {
  engine::Object* child = parent.CreateChild(std::move(name));
  // The position is relative to the parent, and z is left unscaled: x = 250 becomes 2.5 units,
  // while z = 1 stays 1.
  child->transform().localPosition = {x * kReferencePixel, y * kReferencePixel, z};
  return child;
}

engine::SpriteRenderer* AddSprite(engine::Object& on, engine::SpritePtr sprite, int order, engine::Color color) {
  auto* renderer = on.AddComponent<engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->color = color;
  renderer->sortingOrder = order;
  return renderer;
}

void Touchable(engine::Object& on, float width, float height, engine::Vector2 offset) {
  auto* collider = on.AddComponent<engine::BoxCollider>();
  // Both size and offset are scaled, so a 200 by 80 area becomes 2 by 0.8 units.
  collider->size = {width * kReferencePixel, height * kReferencePixel};
  collider->offset = {offset.x * kReferencePixel, offset.y * kReferencePixel};
}

engine::TextMesh* AddText(engine::Object& on, std::string text, int fontSize, int order, engine::TextAnchor anchor) {
  auto* mesh = on.AddComponent<engine::TextMesh>();
  mesh->text = std::move(text);
  mesh->fontSize = fontSize;
  mesh->characterSize = 0.1f;
  mesh->anchor = anchor;
  mesh->alignment = engine::TextAlignment::CENTER;
  mesh->sortingOrder = order;
  return mesh;
}

void TintFromTheme(engine::Object& on, RendererTypeForTheme type, int poolEntry) {
  auto* updater = on.AddComponent<ThemeUpdater>();
  updater->rendererType = type;
  // The index is stored without a range check here.
  updater->colorPoolIndex = poolEntry;
}

void Localize(engine::Object& on, std::string textId, std::vector<int> fontSizes) {
  auto* updater = on.AddComponent<TextUpdater>();
  updater->textId = std::move(textId);
  updater->customFontSize = std::move(fontSizes);
}

}  // namespace lumevard
