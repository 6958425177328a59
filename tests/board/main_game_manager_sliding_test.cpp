/*
 * Drives the board with simulated touches and checks how a line of dots is picked up, follows the
 * finger, snaps and is put back. The fixture splits a drag into pressing, moving on and lifting,
 * so a test can look at the board while a line is held or turn round within one touch. While held,
 * the line's cells sit in a temporary container that travels with the finger. On release they
 * return to their own places, and the codes they show change if the slide reached half a step.
 * Tests check that state of rest after a release, because a cell left behind would spoil the next
 * drag.
 */
#include <gtest/gtest.h>

#include "board/slide_model.h"
#include "board/slide_motion.h"
#include "board_scene.h"
#include "engine/collider.h"
#include "presentation/sound_effect.h"

namespace lumevard::board_test {
namespace {

// Six nudges of 0.01 take the finger 0.06 world units from the dot. The line does not follow this
// part, so a distance given to MoveOn counts in full.
constexpr int kDecisionFrames = 6;  // drag frames before the direction is read
constexpr float kNudge = 0.01f;     // world units per frame until then

// A board with a level of its own, opened and shown, the silhouette's entry done.
class SlidingTest : public ::testing::Test {
 protected:
  void Open(const std::string& text, int width = 360, int height = 640) {
    scene.reset();  // one game scene at a time: the old one takes its sound output along
    scene = std::make_unique<BoardScene>(std::vector{Level(text)}, width, height);
    scene->Start();
    ASSERT_TRUE(scene->Open(0));
    scene->driver.Step(100);
    // Clears the input state, so that no touch from an earlier case reaches the new scene.
    engine::Input::Reset();
  }

  // One drag from the dot at a grid cell: a few frames to tell the direction, then `along` world
  // units more over `frames` frames, then the finger lifts and the release plays out.
  void Drag(int gridRow, int gridColumn, engine::Vector2 direction, float along, int frames = 8) {
    Press(gridRow, gridColumn, direction);
    MoveOn(direction, along, frames);
    Lift();
  }
  // Leaves the finger down at at_. MoveOn goes on from there and may be called several times
  // before Lift, which releases at the last position.
  void Press(int gridRow, int gridColumn, engine::Vector2 direction) {
    from_ = scene->CellWorld(gridRow, gridColumn);
    scene->driver.TouchDown(from_);
    scene->driver.Step();
    for (int i = 1; i <= kDecisionFrames; ++i) {
      at_ = from_ + direction * (kNudge * static_cast<float>(i));
      scene->driver.TouchMove(at_);
      scene->driver.Step();
    }
  }
  void MoveOn(engine::Vector2 direction, float along, int frames) {
    // Fixed for the whole call, so the last frame lands on start + direction * along. The
    // direction need not have length 1: a caller can pass a whole step as the vector and 1 as the
    // distance.
    const engine::Vector2 start = at_;
    for (int i = 1; i <= frames; ++i) {
      at_ = start + direction * (along * static_cast<float>(i) / static_cast<float>(frames));
      scene->driver.TouchMove(at_);
      scene->driver.Step();
    }
  }
  void Lift() {
    scene->driver.TouchUp(at_);
    scene->driver.Step(15);
  }

  MainGameManager& board() const { return *scene->board; }

  // Every cell back under the board at its own place, nothing left held.
  void ExpectAtRest() const {
    EXPECT_TRUE(board().tempSequence.empty());
    EXPECT_EQ(board().tempContainer->childCount(), 0);
    EXPECT_EQ(board().tempContainer->transform().position(), (engine::Vector3{0, 0, 0}));
    const BoardGrid grid = board().grid();
    for (int k = 0; k < grid.CellCount(); ++k) {
      const CircleElement* cell = board().circleObjs[static_cast<std::size_t>(k)];
      // Ends the helper at the first cell under a wrong parent, since the local position and scale
      // below are meant relative to this container.
      ASSERT_EQ(cell->object().parent(), board().circleContainer) << k;
      // A place relative to the container, so the expected value does not depend on how the board
      // is scaled to the screen.
      const engine::Vector2 place = CellPosition(grid, grid.CellAt(k), 96, 96) * 0.01f;
      EXPECT_EQ(cell->transform().localPosition, (engine::Vector3{place.x, place.y, 0})) << k;
      EXPECT_EQ(cell->transform().localScale, (engine::Vector3{1, 1, 1})) << k;
    }
  }

  std::unique_ptr<BoardScene> scene;
  engine::Vector2 from_, at_;
};

const engine::Vector2 kRight{1, 0};
const engine::Vector2 kLeft{-1, 0};
// World y grows upward, so a finger moving down the screen has a negative y.
const engine::Vector2 kDown{0, -1};

TEST_F(SlidingTest, ARowFollowsTheFingerOnItsLoopAndSnapsToTheNearestStep) {
  // The target differs from every layout the slides make, so no slide ends the level.
  const char* text = "0|3x3|111111111|1_2:0|123456789";
  // The middle row 4 5 6 is a loop of three places. One step right gives 6 4 5. Three steps bring
  // back 4 5 6 and count as no move, while four leave one step over and count as a single move.
  // Half a step rounds up to a whole one, and 0.49 falls back to none.
  struct Case {
    const char* name;
    std::vector<std::pair<engine::Vector2, float>> moves;  // direction and steps, one after another
    std::vector<int> codes;
    int moves_counted;
  } cases[] = {
      {"one step right", {{kRight, 1}}, {1, 2, 3, 6, 4, 5, 7, 8, 9}, 1},
      {"0.49 of a step springs back", {{kRight, 0.49f}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"0.5 of a step completes it", {{kRight, 0.5f}}, {1, 2, 3, 6, 4, 5, 7, 8, 9}, 1},
      {"one step left", {{kLeft, 1}}, {1, 2, 3, 5, 6, 4, 7, 8, 9}, 1},
      {"a whole turn is no move", {{kRight, 3}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"one step and back is no move", {{kRight, 1}, {kLeft, 1}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"four steps are one move", {{kRight, 4}}, {1, 2, 3, 6, 4, 5, 7, 8, 9}, 1},
  };
  for (const Case& c : cases) {
    Open(text);
    const float step = board().moveLimitX;
    Press(2, 2, c.moves.front().first);
    // All moves of a case run within one touch. Frames grow with the distance, 10 for 0.49 of a
    // step and 50 for four steps, so the finger covers less than a tenth of a step per frame.
    for (const auto& [direction, steps] : c.moves) MoveOn(direction, steps * step, 10 * static_cast<int>(steps + 1));
    Lift();
    EXPECT_EQ(scene->LevelCodes(), c.codes) << c.name;
    EXPECT_EQ(board().moveCount(), c.moves_counted) << c.name;
    EXPECT_EQ(board().movesText->text, std::to_string(c.moves_counted)) << c.name;
    ExpectAtRest();
    EXPECT_TRUE(scene->input->allowInput) << c.name;
  }
}

TEST_F(SlidingTest, AHeldLineShowsTheColoursThatEnterAtItsEnds) {
  Open("0|3x3|111111111|1_2:0|123456789");
  Press(2, 1, kRight);
  // Three dots and the ghost at each end. The row is 4 5 6, so the left ghost shows 6 and the
  // right one 4, and the colour about to enter is already there whichever way the line moves.
  ASSERT_EQ(board().tempSequence.size(), 5u);
  EXPECT_EQ(board().tempContainer->childCount(), 5);
  EXPECT_EQ(board().tempSequence.front()->colorCode, 6) << "the left ghost shows the right-most dot";
  EXPECT_EQ(board().tempSequence.back()->colorCode, 4) << "the right ghost shows the left-most dot";
  const engine::Vector2 before = board().tempContainer->transform().position().xy();
  EXPECT_EQ(before, (engine::Vector2{0, 0})) << "the movement that told the direction does not move the line";
  MoveOn(kRight, 0.3f, 3);
  // Once the direction is known, the container follows the finger along the row's axis, while y
  // stays at 0.
  EXPECT_NEAR(board().tempContainer->transform().position().x, 0.3f, 1e-4f);
  EXPECT_EQ(board().tempContainer->transform().position().y, 0);
  Lift();
  ExpectAtRest();
}

TEST_F(SlidingTest, ColumnsAndDiagonalsSlideAlongTheirOwnAxes) {
  struct Case {
    const char* name;
    const char* level;
    int row, column;
    engine::Vector2 direction;  // unit movement of the finger
    MoveDirection expected;
  } cases[] = {
      {"linear column down", "0|3x3|111111111|1_2:0|123456789", 1, 2, kDown, MoveDirection::Y},
      {"diagonal: right is the rising diagonal", "1|3x3|111111101|1_2:0|123456709", 3, 1, kRight,
       MoveDirection::XY_RIGHT},
      {"diagonal: left is the falling diagonal", "1|3x3|111111101|1_2:0|123456709", 2, 3, kLeft,
       MoveDirection::XY_LEFT},
      {"diagonal: down is the column", "1|3x3|111111101|1_2:0|123456709", 1, 1, kDown, MoveDirection::Y},
  };
  for (const Case& c : cases) {
    Open(c.level);
    const BoardGrid grid = board().grid();
    // A step along the line, as the screen shows it, for a finger moving this way.
    const engine::Vector2 along = StepOffset(c.expected, 1, {.moveLimitX = board().moveLimitX,
                                                             .moveLimitY = board().moveLimitY,
                                                             .moveLimitDiagonalX = board().moveLimitDiagonalX,
                                                             .moveLimitDiagonalY = board().moveLimitDiagonalY});
    // If a positive step on this axis runs against the finger, the dot product is negative and the
    // step becomes -1, both for the model's answer and for the drag.
    const int step = engine::Vector2::Dot(along, c.direction) > 0 ? 1 : -1;
    // Taken before the drag, from the layout the slide starts with; the scene has to end in the
    // same arrangement as the slide model.
    const std::vector<int> expected = SlideBoard(grid, scene->LevelCodes(), {c.row, c.column}, c.expected, step);
    Press(c.row, c.column, c.direction);
    EXPECT_EQ(board().moveDirection, c.expected) << c.name;
    // The vector already has the length of one step, so the distance is 1.
    MoveOn(along * static_cast<float>(step), 1, 12);
    Lift();
    EXPECT_EQ(scene->LevelCodes(), expected) << c.name;
    EXPECT_EQ(board().moveCount(), 1) << c.name;
    ExpectAtRest();
  }
}

TEST_F(SlidingTest, ATapOrAShortLineMovesNothing) {
  Open("1|3x3|111111101|1_2:0|123456709");
  const std::vector<int> start = scene->LevelCodes();
  // Lifted before the direction is read.
  scene->driver.TouchDown(scene->CellWorld(2, 2));
  scene->driver.Step();
  scene->driver.TouchMove(scene->CellWorld(2, 2) + engine::Vector2{0.2f, 0});
  // Brings the touch to three frames, fewer than the six nudges Press uses for the direction to be
  // read, so the 0.2 units moved pick no line.
  scene->driver.Step(2);
  scene->driver.TouchUp(scene->CellWorld(2, 2) + engine::Vector2{0.2f, 0});
  scene->driver.Step(15);
  // Picking and releasing still sound, even though nothing slides.
  EXPECT_EQ(scene->PlayedSounds(), (std::vector<std::string>{BoardScene::SoundName(SoundEffect::OPENING_ANIMATION),
                                                             BoardScene::SoundName(SoundEffect::DOT_PICKED),
                                                             BoardScene::SoundName(SoundEffect::DRAG_RELEASED)}));
  // The corner dot has no neighbour on its falling diagonal.
  Drag(3, 1, kLeft, 0.8f);
  EXPECT_EQ(scene->LevelCodes(), start);
  EXPECT_EQ(board().moveCount(), 0);
  EXPECT_TRUE(scene->input->allowInput);
  ExpectAtRest();
}

TEST_F(SlidingTest, AFingerLiftedWhileInputIsOffLetsGoOfTheLine) {
  // With input off, the same half-step rule decides: 0.3 of a step springs back uncounted, while
  // 0.7 completes the slide and counts as a move.
  struct Case {
    float steps;
    std::vector<int> codes;
    int moves;
  } cases[] = {{0.3f, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0}, {0.7f, {1, 2, 3, 6, 4, 5, 7, 8, 9}, 1}};
  for (const Case& c : cases) {
    Open("0|3x3|111111111|1_2:0|123456789");
    Press(2, 2, kRight);
    MoveOn(kRight, c.steps * board().moveLimitX, 6);
    ASSERT_FALSE(board().tempSequence.empty());
    // Has to come before the touch ends, so that the finger lifts on a board that no longer takes
    // input.
    scene->input->allowInput = false;  // a transition takes the screen
    scene->driver.TouchUp(at_);
    // The line must be at rest after these 3 frames, where Lift allows 15.
    scene->driver.Step(3);
    EXPECT_FALSE(board().isDragging) << c.steps;
    ExpectAtRest();
    EXPECT_EQ(scene->LevelCodes(), c.codes) << c.steps;
    EXPECT_EQ(board().moveCount(), c.moves) << c.steps;
    EXPECT_FALSE(scene->input->allowInput) << "the transition keeps the input";

    // Once input is back, the next drag starts afresh.
    scene->input->allowInput = true;
    // A column is dragged after the row, so cells still held from the first touch would show up
    // here. The count goes up by exactly one.
    Drag(1, 1, kDown, board().moveLimitY);
    EXPECT_EQ(board().moveCount(), c.moves + 1);
    ExpectAtRest();
  }
}

TEST_F(SlidingTest, TheFirstCountedMoveStartsTheClockBeforeTheSilhouetteHasAppeared) {
  // Built here without Open, which would step through the silhouette's entry first and so let that
  // start the clock.
  scene = std::make_unique<BoardScene>(std::vector{Level("0|3x3|111111111|1_2:0|123456789")}, 360, 640);
  scene->Start();
  ASSERT_TRUE(scene->Open(0));
  // Back where it began: no move, no clock.
  Drag(2, 2, kRight, 0.2f);
  EXPECT_FALSE(board().timeStarted);
  // A drag takes 1 + 6 + 8 + 15 = 30 frames, so this second one ends at frame 60, while the
  // silhouette is still coming in. The clock can therefore have been started only by the counted
  // move.
  Drag(2, 2, kRight, board().moveLimitX);
  EXPECT_TRUE(board().timeStarted);
  EXPECT_GT(board().timePassed(), 0);
  // Less than half a second shows that the time runs from the move and not from the opening of the
  // level.
  EXPECT_LT(board().timePassed(), 0.5f);
}

}  // namespace
}  // namespace lumevard::board_test
