#include "board/circle_element.h"

#include <utility>

#include "engine/object.h"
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
  ShowShadow();
}

void CircleElement::SetColorAndColorCode(int _colorCode, engine::Color color, engine::SpritePtr sprite) {
  sr->color = color;
  colorCode = _colorCode;
  sr->sprite = std::move(sprite);
  ShowShadow();
}

void CircleElement::ShowShadow() const {
  if (shadowRen) shadowRen->object().SetActive(colorCode > 0);
}

}  // namespace lumevard
