#pragma once

#include "editors/authoring/edit_button_type.h"

namespace lumevard {

// What a board object of the authoring tool is, for the editing: a cell, a silhouette dot or a
// line with its two dot numbers.
struct ShapeElement {
  int value = 0;  // cell: the shape's code there; silhouette dot: 1; line: 0
  EditButtonType shapeType = EditButtonType::CIRCLE;
  int rowIndex = 0;
  int columnIndex = 0;
  int lineFrom = 0;
  int lineTo = 0;
};

}  // namespace lumevard
