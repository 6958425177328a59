/*
 * Checks the test for a solved board with a table of code lists held against one 3x3 target, on a
 * linear and on a diagonal board.
 */
#include <gtest/gtest.h>

#include "board/shape_match.h"

namespace lumevard {
namespace {

TEST(ShapeMatch, EveryCellInPlayMustCarryItsTargetCode) {
  // Codes run row by row, so index 7 is level cell (2,1). A 0 in the target is compared like a
  // colour: the 2 at index 4 fails the board.
  const std::vector<int> shape{0, 1, 0, 0, 0, 0, 1, 0, 1};
  struct Case {
    const char* name;
    bool diagonal;
    std::vector<int> codes;
    bool solved;
  } cases[] = {
      {"as the target", false, shape, true},
      {"a colour out of place", false, {1, 0, 0, 0, 0, 0, 1, 0, 1}, false},
      {"a coloured dot on an empty target cell", false, {0, 1, 0, 0, 2, 0, 1, 0, 1}, false},
      {"a wrong colour", false, {0, 2, 0, 0, 0, 0, 1, 0, 1}, false},
      // The diagonal board holds level cell (2,1) aside: whatever it carries, it never fails.
      {"diagonal, held-aside cell differs", true, {0, 1, 0, 0, 0, 0, 1, 5, 1}, true},
      {"diagonal, a cell in play differs", true, {0, 1, 0, 0, 0, 0, 1, 0, 0}, false},
      {"linear, the same cell counts", false, {0, 1, 0, 0, 0, 0, 1, 5, 1}, false},
      {"codes of the wrong size", false, {0, 1, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardMatchesShape(BoardGrid(3, 3, c.diagonal), c.codes, shape), c.solved) << c.name;
}

}  // namespace
}  // namespace lumevard
