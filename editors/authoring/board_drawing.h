#pragma once
#include <string>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/shape_element.h"
#include "engine/math.h"

namespace lumevard {

// One pooled object of the authoring tool's board: where it stands (in units, from the board's
// centre, before the board's scale) and how it is painted. Objects beyond the last redraw's
// needs are spares: hidden and named "Unused".
struct BoardObject {
  ShapeElement element;
  std::string name = "Unused";
  bool shown = false;
  engine::Vector2 position;
  engine::Color color;
};

// A silhouette line with its three labels: its step, "A" at its start and "B" at its end.
struct BoardLine {
  BoardObject object;
  engine::Vector2 start;
  engine::Vector2 end;
  float angle = 0;  // degrees, counter-clockwise from the x axis
  engine::Vector2 stepLabelPosition;
  engine::Vector2 aLabelPosition;
  engine::Vector2 bLabelPosition;
  int stateIndex = 0;
  std::string stepLabel;
  bool labelsShown = false;
  float maskPercentage = 1;  // how much of the line shows, from its start
};

// The selected level drawn as three layers: the cells in the start layout's colours over the
// larger, lighter silhouette dots, over the silhouette lines.
class BoardDrawing {
 public:
  static constexpr float kCellPixels = 100;  // the dot sprite's size
  static constexpr float kPitchPixels = kCellPixels + 80;
  static constexpr float kSilhouetteScale = 1.2f;
  static constexpr float kLineThickness = 0.2f;  // units

  // Lays out and paints the level for a view of the given aspect (width / height).
  void Redraw(const GameData& level, float aspect);
  void Clear();
  void OnVisibilityChanged(bool isOn);

  // Every object at a point (in units from the board's centre, after its scale), the one drawn
  // on top first.
  std::vector<ShapeElement> HitTest(engine::Vector2 point) const;

  std::vector<BoardObject> circleObjs;
  std::vector<BoardObject> silhouetteShapes;
  std::vector<BoardLine> silhouetteLines;
  int silhouetteLineCount = 0;
  float containerScale = 1;  // the board's fit to the view
  int rows = 0;
  int columns = 0;
};

}  // namespace lumevard
