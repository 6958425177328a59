#include "board/tutorial_pages.h"

namespace lumevard {

namespace {

using D = MoveDirection;
using S = TutorialStep;

// Each slide page leaves one arrangement of its line that fills the target, so the slides bring
// the board one swap away from its shape and the swap solves it.
constexpr TutorialPage kLinearPages[] = {
    {S::INTRODUCTION, "t1"},
    {S::SLIDE, "t2", {{{0, 0}, {0, 1}, {0, 2}}}, 3, D::X, {0, 1}, 0, 0, 1},
    {S::SLIDE, "t3", {{{0, 0}, {1, 0}, {2, 0}}}, 3, D::Y, {2, 0}, 1, 1, 2},
    {S::SWAP_BUTTON, "t4", {}, 0, D::NONE, {}, 2},
    {S::FIRST_SWAP_DOT, "t5", {{{1, 1}}}, 1, D::NONE, {}, 3},
    {S::SECOND_SWAP_DOT, "t6", {{{2, 2}}}, 1, D::NONE, {}, 4},
};

constexpr TutorialPage kDiagonalPages[] = {
    {S::INTRODUCTION, "t1"},
    {S::SLIDE, "t3", {{{0, 1}, {1, 1}}}, 2, D::Y, {0, 1}, 5, 1, 0},
    {S::SLIDE, "t7", {{{2, 0}, {1, 1}, {1, 2}}}, 3, D::XY_RIGHT, {2, 0}, 6, 0, 1},
    {S::SLIDE, "t7", {{{1, 0}, {1, 1}, {2, 2}}}, 3, D::XY_LEFT, {2, 2}, 7, 1, 0},
    {S::SWAP_BUTTON, "t4", {}, 0, D::NONE, {}, 8},
    {S::FIRST_SWAP_DOT, "t5", {{{0, 2}}}, 1, D::NONE, {}, 9},
    {S::SECOND_SWAP_DOT, "t6", {{{0, 0}}}, 1, D::NONE, {}, 10},
};

}  // namespace

std::span<const TutorialPage> TutorialPages(int tutorial) {
  if (tutorial == 0) return kLinearPages;
  if (tutorial == 1) return kDiagonalPages;
  return {};
}

const TutorialPage* FindTutorialPage(int tutorial, int page) {
  const std::span<const TutorialPage> pages = TutorialPages(tutorial);
  if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
  return &pages[static_cast<std::size_t>(page)];
}

int TutorialHand(int tutorial, TutorialStep step) {
  for (const TutorialPage& page : TutorialPages(tutorial))
    if (page.step == step) return page.hand;
  return -1;
}

}  // namespace lumevard
