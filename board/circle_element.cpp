/*
 * Gives a grid cell its picture, colour and code, and fits the shadow to them. Init must come
 * before SetColorAndColorCode, which uses the renderer without testing it.
 */
#include "board/circle_element.h"

#include <utility>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/sprite_renderer.h"

namespace lumevard {

void CircleElement::Init(int _rowIndex, int _columnIndex, int _colorCode, engine::SpritePtr sprite,
                         engine::Color color, int sortingOrder) {
  if (!sr) sr = object().AddComponent<engine::SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->color = color;
  rowIndex = _rowIndex;
  columnIndex = _columnIndex;
  colorCode = _colorCode;
  sr->sortingOrder = sortingOrder;
  // Comes after colorCode is set, since the code decides the shadow's scale.
  FitShadow();
}

void CircleElement::SetColorAndColorCode(int _colorCode, engine::Color color, engine::SpritePtr sprite) {
  sr->color = color;
  colorCode = _colorCode;
  sr->sprite = std::move(sprite);
  FitShadow();
}

void CircleElement::FitShadow() const {
  if (!shadowRen) return;
  const float scale = colorCode > 0 ? 1 : emptyShadowScale;
  engine::Transform& shadow = shadowRen->transform();
  shadow.localScale = {scale, scale, 1};
  // The offset shrinks along with the shadow; z is kept so the drawing depth stays.
  shadow.localPosition = {shadowOffset.x * scale, shadowOffset.y * scale, shadow.localPosition.z};
}

}  // namespace lumevard
