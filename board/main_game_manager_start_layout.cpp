/*
 * Paints the level's opening colours, taken either from its stored start layout or from a
 * rearrangement of its target shape, as ChooseStartLayout decides.
 */
#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/start_layout.h"
#include "presentation/settings_manager.h"

namespace lumevard {

void MainGameManager::SetInitialColors() {
  const GameData& level = *currentGameData;
  const int playmode = settingsMan ? settingsMan->playmode : 0;
  const std::vector<int> start = ChooseStartLayout(KindFlags(), playmode) == StartLayoutSource::REARRANGED
                                     ? RearrangeStartLayout(level.shapeData, level.row, level.column, isDiagonal)
                                     : level.startLayout;
  // The layout is indexed by level cell, so each index is translated to a grid cell first.
  const BoardGrid board = grid();
  for (int index = 0; index < static_cast<int>(start.size()); ++index)
    PaintCell(*CellAt(board.CellOfLevelIndex(index)), start[static_cast<std::size_t>(index)]);
}

}  // namespace lumevard
