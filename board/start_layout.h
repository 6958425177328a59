#pragma once
#include <iterator>
#include <utility>
#include <vector>

#include "board/level_kind_flags.h"
#include "engine/random.h"

namespace lumevard {

// Where a board's start colours come from.
enum class StartLayoutSource {
  STORED,      // the level's own start layout
  REARRANGED,  // a random rearrangement of the target that differs from it
};

// The weekly challenge always, and a built-in level in challenge play (play mode 1), start
// rearranged; every other board starts as its stored layout.
StartLayoutSource ChooseStartLayout(const LevelKindFlags& kind, int playmode);

// A random start for a level's target codes (row-major, rows x columns): the same codes on other
// cells, differing from the target in at least one cell whenever the cells that take part carry
// two different codes. A diagonal board's held-aside cells keep their codes. Draws from the
// engine's shared generator.
std::vector<int> RearrangeStartLayout(const std::vector<int>& shapeData, int rows, int columns, bool isDiagonal);

// Shuffles a list (a vector or an array) in place by the board's own walk: from the end, each
// element trades places with one drawn from the whole list.
template <typename List>
void Shuffle(List& list) {
  const int n = static_cast<int>(std::size(list));
  for (int m = n; m > 1;) {
    const int k = engine::Random::Range(0, n);
    --m;
    std::swap(list[k], list[m]);
  }
}

}  // namespace lumevard
