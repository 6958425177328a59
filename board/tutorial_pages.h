#pragma once
#include <array>
#include <span>
#include <string_view>

#include "board/move_direction.h"

namespace lumevard {

// What a tutorial page teaches.
enum class TutorialStep {
  INTRODUCTION,     // shown a while, nothing to do
  SLIDE,            // slide one line in the page's direction until its dot reaches the target
  SWAP_BUTTON,      // press the swap button
  FIRST_SWAP_DOT,   // choose the first dot of the swap
  SECOND_SWAP_DOT,  // choose the second one
};

// A cell of the tutorial board's playing field, counted from 0.
struct TutorialCell {
  int row = 0;
  int column = 0;
};

// One page of a tutorial: its text, the dots it lets the finger touch, the direction it turns
// every drag into, the cell its slide must fill and the hand hint that shows the way.
struct TutorialPage {
  TutorialStep step = TutorialStep::INTRODUCTION;
  std::string_view textId;
  std::array<TutorialCell, 3> touchable{};
  int touchableCount = 0;
  MoveDirection direction = MoveDirection::NONE;
  TutorialCell target{};  // SLIDE only
  int hand = -1;          // index of the page's hand hint, -1 without one
  // SLIDE: the hand moves from `touchable[handFrom]` to `touchable[handTo]`.
  int handFrom = 0;
  int handTo = 0;

  std::span<const TutorialCell> TouchableCells() const {
    return std::span<const TutorialCell>(touchable).first(static_cast<std::size_t>(touchableCount));
  }
};

// The pages of tutorial `tutorial` (0 linear, 1 diagonal) in order; empty for any other number.
std::span<const TutorialPage> TutorialPages(int tutorial);
// Page `page` of that tutorial, or null.
const TutorialPage* FindTutorialPage(int tutorial, int page);
// The hand hint of that tutorial's page that teaches `step`; -1 when it has none.
int TutorialHand(int tutorial, TutorialStep step);

}  // namespace lumevard
