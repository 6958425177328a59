#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/game_data.h"

namespace lumevard {

// Why the authoring tool may not save a level, or an empty text when it may: the same colours
// in shape and start layout, an id, a line, a start that differs from the shape, and every rule
// the game applies when it reads the level list file.
std::string FindAuthoringProblem(const GameData& level);

// Why the whole list may not be saved: the first level with a problem (named by its position
// and id), a repeated id, or a list the game's reader would refuse.
std::string FindLevelListProblem(const std::vector<std::shared_ptr<GameData>>& levels);

// Whether a text can be a level id in the list file and its pictures: one word without "|".
bool IsUsableLevelId(const std::string& id);

}  // namespace lumevard
