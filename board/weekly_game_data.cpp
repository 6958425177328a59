/*
 * Turns the text of a weekly puzzle into a board and decides whether that board can be played.
 * Building the object runs the same read as a direct call to GenerateGameData, so a text that
 * fails still leaves an object, with playable false.
 */
#include "board/weekly_game_data.h"

#include "board/level_playability.h"
#include "board/level_text.h"
#include "engine/log.h"

namespace lumevard {

WeeklyGameData::WeeklyGameData(std::string levelId_, std::string_view dataSt, std::string rewardId_,
                               std::int64_t dueTime_)
    : levelId(std::move(levelId_)), rewardId(std::move(rewardId_)), dueTime(dueTime_) {
  // Runs after the initialisers because the new board takes its id from levelId.
  GenerateGameData(dataSt);
}

bool WeeklyGameData::GenerateGameData(std::string_view dt) {
  gameData = std::make_shared<GameData>();
  gameData->id = levelId;
  playable = false;
  const LevelTextError error = ReadLevelText(dt, *gameData);
  if (error != LevelTextError::NONE) engine::Log::Error(LevelTextErrorMessage(error));
  const bool startLayoutOnly =
      error == LevelTextError::START_LAYOUT_LENGTH || error == LevelTextError::START_LAYOUT_DATA;
  // Only the two start layout errors get past this point.
  if (error != LevelTextError::NONE && !startLayoutOnly) return false;

  // The week's board always starts shuffled from its shape, so only the shape has to be sound.
  if (const std::string problem = FindTargetProblem(*gameData); !problem.empty()) {
    engine::Log::Error(PlayabilityRefusalMessage(*gameData, problem));
    return false;
  }
  playable = true;
  return true;
}

}  // namespace lumevard
