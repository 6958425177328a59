#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// One touchable element of the players' editor's board: a cell (with its colour code) or a line
// between two dots. Its object carries the collider the editor's touches find.
class LevelShapeElement : public engine::Behaviour {
 public:
  // The editor's tools; also what an element is: a cell is CIRCLE, a line SILHOUETTE_LINE.
  enum class EditButtonType { SILHOUETTE_CIRCLE = 0, SILHOUETTE_LINE = 1, CIRCLE = 2, ERASER = 3, NONE = 4 };

  int value = 0;
  EditButtonType shapeType = EditButtonType::CIRCLE;
  int rowIndex = 0;
  int columnIndex = 0;
  int lineFrom = 0;
  int lineTo = 0;
  engine::SpriteRenderer* sr = nullptr;
  engine::SpriteRenderer* shadowRen = nullptr;

  // Takes a picture (made on first use) and its look; a cell is drawn over the lines.
  void Init(int _rowIndex, int _columnIndex, int _value, engine::SpritePtr _sprite, engine::Color _color,
            EditButtonType _type);
};

}  // namespace lumevard
