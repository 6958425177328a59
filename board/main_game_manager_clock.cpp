/*
 * Writes the level's moves and seconds through to the texts that show them, and runs the routine
 * that advances the seconds frame by frame and brings up the joker hint when it falls due.
 */
#include <string>

#include "board/joker_hint.h"
#include "board/level_clock.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/time.h"

namespace lumevard {

void MainGameManager::SetMoveCount(int value) {
  moveCount_ = value;
  if (movesText) movesText->text = std::to_string(value);
}

void MainGameManager::SetTimePassed(float value) {
  timePassed_ = value;
  const std::string digits = TimerDigits(value);
  const std::size_t length = digits.size();
  // Digits pair up from the right, because the array starts with the tenths: of "0123", element 0
  // gets 3 and element 1 gets 2. Surplus texts or digits are skipped.
  for (std::size_t k = 0; k < timerTextsArray.size() && k < length; ++k)
    if (engine::TextMesh* digit = timerTextsArray[k]) digit->text = std::string(1, digits[length - 1 - k]);
}

// Has no end of its own: it runs until its handle is stopped.
engine::Routine MainGameManager::SetTimer() {
  timeStarted = true;
  while (true) {
    SetTimePassed(AdvanceClock(timePassed_, engine::Time::deltaTime));
    const int levelRows = currentGameData ? currentGameData->row : 0;
    const int levelColumns = currentGameData ? currentGameData->column : 0;
    if (JokerHintDue(isTutorial, dontShowSwapPopup, timePassed_, levelRows, levelColumns)) {
      if (swapPopupAnimator) swapPopupAnimator->object().SetActive(true);
      dontShowSwapPopup = true;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace lumevard
