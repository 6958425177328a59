#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace lumevard {

// The pictures the built-in themes are drawn with, painted in code once and kept. They are white
// where the theme's colour tints them; a few keep a colour of their own (outlines stay dark, a
// stroke's halo stays light), which a tint cannot change.
class ThemeSprites {
 public:
  // Every dot picture is this many pixels across: the board's spacing follows the empty dot.
  static constexpr int kDotSize = 96;
  // Silhouette pictures are wider than a dot, so the target shows around the dot standing on it.
  static constexpr int kTargetSize = 124;

  // Dots of a colour.
  static engine::SpritePtr FlatDot();
  static engine::SpritePtr ShadedDot();    // lit from the upper left, a soft sheen
  static engine::SpritePtr BubbleDot();    // see-through body, bright rim and glint
  static engine::SpritePtr NeonDot();      // a glowing tube
  static engine::SpritePtr FrostDot();     // a disc with a cut ring, like a pressed button
  static engine::SpritePtr RoundedTile();  // a soft square
  static engine::SpritePtr InkTile();      // a square with a dark ink outline

  // Empty cells.
  static engine::SpritePtr EmptyPip();   // a small dot in the middle of the cell
  static engine::SpritePtr EmptyRing();  // a thin ring
  static engine::SpritePtr EmptyTile();  // a small soft square

  // Silhouette dots.
  static engine::SpritePtr TargetRing();
  static engine::SpritePtr TargetGlow();
  static engine::SpritePtr TargetHalo();
  static engine::SpritePtr TargetSquare();

  static engine::SpritePtr DotShadow();

  // A line stroke `thickness` pixels wide with edges soft over `softness` pixels, stretched along
  // the line; `color` is kept by strokes drawn behind the main one (they get no tint).
  static engine::SpritePtr LineStroke(int thickness, int softness, engine::Color color = {});

  // The board leaves 80 pixels between its dots: one column or row of the board is this wide.
  static constexpr int kBoardPitch = kDotSize + 80;

  // The board's frame: opaque round a window with rounded corners, drawn sliced to the board.
  static engine::SpritePtr FrameWindow();
  // The eight pieces of a diagonal board's frame, in this order: top left, top middle, top right,
  // left side, right side, bottom left, bottom middle, bottom right. Each piece's pivot is on the
  // frame's outer edge, so a piece placed at the board's edge lies inside the board. The corners
  // are half a column wide; a middle piece spans two columns and hangs a notch over the lowered
  // column between them; the sides stretch between the corners.
  static std::vector<engine::SpritePtr> DiagonalFramePieces();

  // The marks of a theme row: chosen or not, owned or only to be looked at.
  static engine::SpritePtr RadioOff();
  static engine::SpritePtr RadioOn();
  static engine::SpritePtr Tick();
  static engine::SpritePtr Eye();

  // The tutorial's pointing hand, index finger up, white with a dark outline and a soft shadow.
  // Its fingertip stands kHandTipY pixels above the picture's centre.
  static engine::SpritePtr PointingHand();
  static constexpr int kHandTipY = 58;

  // Backgrounds: a vertical gradient that fills the screen, and tiles to repeat under the board.
  static engine::SpritePtr Backdrop(engine::Color bottom, engine::Color top);
  static engine::SpritePtr DotGridTile();
  static engine::SpritePtr BrickTile();
  static engine::SpritePtr SnowTile();
};

}  // namespace lumevard
