#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/text_layout.h"
#include "presentation/theme_tint.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

// What the builders of the screens and their parts are made of. Places and sizes are in
// reference pixels: the view is 1024 of them high, 100 make a world unit. z is in world units,
// smaller nearer the camera.
inline constexpr float kReferencePixel = 0.01f;

engine::Object* PlaceChild(engine::Object& parent, std::string name, float x, float y, float z = 0);
engine::SpriteRenderer* AddSprite(engine::Object& on, engine::SpritePtr sprite, int order, engine::Color color = {});
// A touch area of `width` by `height` reference pixels, its centre `offset` from the object's.
void Touchable(engine::Object& on, float width, float height, engine::Vector2 offset = {});
// A font pixel is a reference pixel; the lines are centred on each other.
engine::TextMesh* AddText(engine::Object& on, std::string text, int fontSize, int order,
                          engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_CENTER);
// Tints the object's sprite or text with an entry of the theme's colour pool, following the theme.
void TintFromTheme(engine::Object& on, RendererTypeForTheme type, int poolEntry);
// Shows the text of `textId` in the player's language, following language changes; `fontSizes`
// is empty (the text keeps its size) or one size per language.
void Localize(engine::Object& on, std::string textId, std::vector<int> fontSizes = {});

}  // namespace lumevard
