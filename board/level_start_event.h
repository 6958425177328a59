#pragma once
#include <optional>
#include <string_view>

#include "board/level_kind_flags.h"

namespace lumevard {

// What the analytics services are told when a board opens on the game screen, by its kind: the
// category and action, and whether the label is the level's id (the event then goes to both
// services) or the fixed "ID" of the editor's boards (the first service only).
struct LevelStartEvent {
  std::string_view category;
  std::string_view action;
  bool labelIsLevelId = true;
};

// None for a restart of an editor's board.
std::optional<LevelStartEvent> LevelStartEventFor(const LevelKindFlags& kind, bool isRestart);

}  // namespace lumevard
