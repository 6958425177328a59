/*
 * Slides a line by moving one container and repainting colours. The dots of the held line hang
 * under tempContainer, and when the container has gone a whole step their codes rotate by one
 * place while the container is set back. PickSequence fills tempSequence, ShiftCircles wraps the
 * line during the drag, and ReleaseSequence eases it to its resting step before LetGoOfLine counts
 * the move and ReturnLineToBoard empties tempSequence. An empty tempSequence means that no line is
 * held.
 */
#include <algorithm>

#include "board/circle_element.h"
#include "board/main_game_manager.h"
#include "board/slide_model.h"
#include "board/slide_motion.h"
#include "engine/object.h"
#include "engine/time.h"

namespace lumevard {

namespace {

constexpr float kReleaseRate = 6;  // per second: the snap takes a sixth of a second

}  // namespace

std::vector<int> MainGameManager::LineCodes() const {
  std::vector<int> codes;
  codes.reserve(tempSequence.size());
  for (const CircleElement* element : tempSequence) codes.push_back(element->colorCode);
  return codes;
}

void MainGameManager::PaintLine(const std::vector<int>& codes) {
  for (std::size_t k = 0; k < tempSequence.size(); ++k)
    if (tempSequence[k]->colorCode != codes[k]) PaintCell(*tempSequence[k], codes[k]);
}

void MainGameManager::RotateLine(int step) {
  if (tempSequence.size() < 3) return;
  PaintLine(SlideLineCodes(LineCodes(), step));
}

void MainGameManager::PickSequence() {
  if (!currentCircle) return;
  const std::vector<GridCell> line =
      PickLine(grid(), {currentCircle->rowIndex, currentCircle->columnIndex}, moveDirection);
  // A line too short to slide comes back empty and leaves tempSequence empty, which DragFrame and
  // ShiftCircles take as nothing to move.
  tempSequence.clear();
  for (const GridCell cell : line) {
    CircleElement* element = CellAt(cell);
    element->transform().SetParent(&tempContainer->transform(), true);
    tempSequence.push_back(element);
  }
}

void MainGameManager::SetSides() { RotateLine(0); }

void MainGameManager::ShiftToRight() { RotateLine(1); }
void MainGameManager::ShiftToDown() { RotateLine(1); }
void MainGameManager::ShiftToLeft() { RotateLine(-1); }
void MainGameManager::ShiftToUp() { RotateLine(-1); }

void MainGameManager::ShiftCircles() {
  if (tempSequence.empty()) return;
  const engine::Vector3 at = tempContainer->transform().position();
  const LineWrap wrap = WrapLine(moveDirection, at.xy(), layout_);
  if (wrap.step == 0) return;
  // Diagonals take the row branch; the row and column methods make the same rotations.
  const bool column = moveDirection == MoveDirection::Y;
  if (wrap.step > 0) {
    column ? ShiftToDown() : ShiftToRight();
  } else {
    column ? ShiftToUp() : ShiftToLeft();
  }
  tempContainer->transform().SetPosition({wrap.offset.x, wrap.offset.y, at.z});
  SetSides();
  // Without the head and tail ghosts the container's children are the inner dots: with four of
  // them, four steps the same way bring moveRatio back to 0.
  moveRatio = NextMoveRatio(moveRatio, wrap.step, tempContainer->childCount() - 2);
}

engine::Routine MainGameManager::ReleaseSequence() {
  SetAllowInput(false);
  if (!tempSequence.empty()) {
    const engine::Vector3 start = tempContainer->transform().position();
    // The resting step is settled once, from where the finger left the line, and the same value
    // goes to LetGoOfLine after the easing.
    const int step = ReleaseStep(moveDirection, start.xy(), layout_);
    const engine::Vector2 target = StepOffset(moveDirection, step, layout_);
    float t = 0;
    do {
      t = std::min(1.f, t + kReleaseRate * engine::Time::smoothDeltaTime);
      const float blend = sequenceEasing.Evaluate(t);
      tempContainer->transform().SetPosition({engine::mathf::LerpUnclamped(start.x, target.x, blend),
                                              engine::mathf::LerpUnclamped(start.y, target.y, blend), start.z});
      co_await engine::NextFrame{};
    } while (t < 1);
    LetGoOfLine(step);
  }
  if (isTutorial) {
    // A true result means the page check has dealt with input itself; switching it on here too
    // would open the board during the pause before the next page.
    if (!TutorialPageCheck()) SetAllowInput(true);
  } else {
    SetAllowInput(true);
    if (!isStartLayoutScreen) CheckCompleteStatus();
  }
}

// Puts the held line exactly one step away (or back where it began), lets it wrap, counts the
// move and gives the dots back to the board at their own places.
void MainGameManager::LetGoOfLine(int step) {
  const engine::Vector2 target = StepOffset(moveDirection, step, layout_);
  tempContainer->transform().SetPosition({target.x, target.y, 0});
  // An exact step meets WrapLine's limit, so this last wrap rotates the colours once and brings
  // the container back to the origin.
  ShiftCircles();
  // Net steps decide: a line dragged out and back again has moveRatio 0 and costs no move.
  if (moveRatio != 0) {
    SetMoveCount(moveCount_ + 1);
    moveRatio = 0;
  }
  if (moveCount_ > 0 && !timeStarted) {
    if (timerCouroutine) StopRoutine(timerCouroutine);
    timerCouroutine = StartRoutine(SetTimer());
  }
  ReturnLineToBoard();
}

void MainGameManager::ReturnLineToBoard() {
  if (tempContainer) tempContainer->transform().SetPosition({0, 0, 0});
  if (tempSequence.empty()) return;
  const BoardGrid board = grid();
  for (CircleElement* element : tempSequence) {
    engine::Transform& place = element->transform();
    // Sliding changed the dots' colours, not their cells, so each one returns to its own row and
    // column.
    place.SetParent(&circleContainer->transform(), false);
    const engine::Vector2 cell =
        CellPosition(board, {element->rowIndex, element->columnIndex}, dotWidth_, dotHeight_) * kWorldUnitsPerReferencePixel;
    place.localPosition = {cell.x, cell.y, 0};
    place.localScale = {1, 1, 1};
    place.localRotation = 0;
  }
  tempSequence.clear();
}

}  // namespace lumevard
