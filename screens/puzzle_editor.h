#pragma once

namespace lumevard {

// The players' editor as the screens see it: My Levels' create card opens it on a new puzzle.
// The editor implements it on the manager object, where the level browser finds it.
class PuzzleEditor {
 public:
  virtual ~PuzzleEditor() = default;
  // An empty board, the dot tool chosen a moment later.
  virtual void OpenNewPuzzle() = 0;
};

}  // namespace lumevard
