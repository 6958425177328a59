#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/level_picture_reader.h"

namespace lumevard {

// The picture of a level in the form the picture reader takes: its "level" line, its rows of
// colours and dot names (dots named a to z, then A to Z, in row-major order), with the start's
// colours as a third word when `withStart`, and its lines by step.
std::string WriteLevelPicture(const GameData& level, const std::string& name, int slides, bool withStart);

// The pictures text with every picture's "level" line written anew from `pictures` (read from
// that text): its slides and measured moves; all else, comments too, stays as it was.
std::string WithLevelHeaders(std::string_view text, const std::vector<LevelPicture>& pictures);

struct PicturesUpdate {
  std::string text;
  std::string error;  // why the pictures cannot hold the list; the text is then empty
};

// The pictures text that makes exactly `levels`, from the pictures text they were made from: a
// level unchanged keeps its picture as it was written, with its comments; a changed or new level
// gets a picture written anew, with its start placed by hand where the slides do not make it.
// Checked by making the list from the new text again.
PicturesUpdate UpdateLevelPictures(std::string_view oldText, const std::vector<std::shared_ptr<GameData>>& levels);

}  // namespace lumevard
