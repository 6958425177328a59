#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "presentation/builder_parts.h"
#include "presentation/theme_sprites.h"

namespace lumevard {

// Builds what surrounds a board of dots under `area` and hands it to `board` (the game screen's
// manager or the editor's, whose fields bear the same names): the frames' holder with the linear
// frame and the diagonal frame's corners and sides, the diagonal frame's step, and the four panels
// round the board.
template <class Board>
void BuildBoardFrame(engine::Object& area, Board& board, int frameOrder, int panelsOrder) {
  engine::Object* frames = PlaceChild(area, "Frames", 0, 0);
  board.framesGlobalContainer = frames;
  board.linearFrame = AddSprite(*PlaceChild(*frames, "Linear Frame", 0, 0), nullptr, frameOrder);
  board.linearFrame->fillCenter = false;  // the board shows through its window
  engine::Object* diagonal = PlaceChild(*frames, "Diagonal Frame", 0, 0);
  board.diagonalFrameContainer = &diagonal->transform();
  const char* pieceNames[6] = {"Top Left", "Top Right", "Bottom Left", "Bottom Right", "Left Side", "Right Side"};
  for (std::size_t i = 0; i < board.diagonalStaticPieces.size(); ++i)
    board.diagonalStaticPieces[i] = AddSprite(*PlaceChild(*diagonal, pieceNames[i], 0, 0), nullptr, frameOrder);
  // The middle pieces stand two columns apart: the top middle piece without its overlaps.
  auto step = std::make_shared<engine::Sprite>(*ThemeSprites::DiagonalFramePieces()[1]);
  const float overlap = (step->rect.width - 2 * ThemeSprites::kBoardPitch) / 2;
  step->rect.x += overlap;
  step->rect.width -= 2 * overlap;
  board.diagonalSprites = {std::move(step)};

  const char* sideNames[4] = {"Left Panel", "Right Panel", "Top Panel", "Bottom Panel"};
  for (std::size_t i = 0; i < board.frameSides.size(); ++i)
    board.frameSides[i] = AddSprite(*PlaceChild(area, sideNames[i], 0, 0), engine::TextureFactory::Square(10), panelsOrder);
}

}  // namespace lumevard
