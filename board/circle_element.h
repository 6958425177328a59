#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace lumevard {

// One cell of the board grid: a dot of the playing field or a ghost of the ring that shows the
// wrapping colours. The cell object never changes its cell; only its colour code moves.
class CircleElement : public engine::Behaviour {
 public:
  int rowIndex = 0;     // grid row
  int columnIndex = 0;  // grid column
  int colorCode = 0;    // 0 = empty
  bool isOffScreen = false;  // a ghost: shown, never touched
  engine::SpriteRenderer* shadowRen = nullptr;  // the child "Shadow"
  engine::SpriteRenderer* sr = nullptr;         // the cell's own picture
  engine::Vector2 shadowOffset;                 // where a dot's shadow falls
  float emptyShadowScale = 1;                   // the shadow's scale, and its offset's, while empty

  // Takes a picture (made on first use), its look and its cell.
  void Init(int rowIndex, int columnIndex, int colorCode, engine::SpritePtr sprite, engine::Color color,
            int sortingOrder);
  void SetColorAndColorCode(int colorCode, engine::Color color, engine::SpritePtr sprite);

 private:
  void FitShadow() const;
};

}  // namespace lumevard
