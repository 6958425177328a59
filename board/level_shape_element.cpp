/*
 * Gives an editor element its picture, colour and grid data in one call that can be repeated.
 */
#include "board/level_shape_element.h"

#include <utility>

#include "engine/object.h"
#include "engine/sprite_renderer.h"

namespace lumevard {
namespace {

constexpr int kCellOrder = 3;

}  // namespace

void LevelShapeElement::Init(int _rowIndex, int _columnIndex, int _value, engine::SpritePtr _sprite,
                             engine::Color _color, EditButtonType _type) {
  // Later calls reuse the renderer, so the element does not collect several.
  if (!sr) sr = object().AddComponent<engine::SpriteRenderer>();
  sr->sprite = std::move(_sprite);
  sr->color = _color;
  value = _value;
  shapeType = _type;
  rowIndex = _rowIndex;
  columnIndex = _columnIndex;
  // For other types the order is left as it is.
  if (_type == EditButtonType::CIRCLE) sr->sortingOrder = kCellOrder;
}

}  // namespace lumevard
