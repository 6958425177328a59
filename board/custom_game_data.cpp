/*
 * Builds a published shape from its text and writes it back as text. A level is kept only if it
 * passes both reading and the playability check; otherwise gameData is null, while the other
 * fields are still filled.
 */
#include "board/custom_game_data.h"

#include "board/level_playability.h"
#include "board/level_text.h"
#include "engine/log.h"

namespace lumevard {

CustomGameData::CustomGameData(std::string levelId_, std::string_view dataSt, std::string creatorId_,
                               std::string creatorName_, std::int64_t createDate_, int playCount_, int likeCount_)
    : levelId(std::move(levelId_)),
      createDate(createDate_),
      playCount(playCount_),
      likeCount(likeCount_),
      creatorId(std::move(creatorId_)),
      creatorName(std::move(creatorName_)) {
  // Reads the member levelId, as the parameter has already been moved from.
  gameData = GenerateGameData(dataSt, levelId);
}

std::shared_ptr<GameData> CustomGameData::GenerateGameData(std::string_view dt, std::string_view levelId) {
  auto level = std::make_shared<GameData>();
  level->id = std::string(levelId);
  // Reading fills the level in place, so a failure may leave it half filled; it is dropped, not
  // returned.
  if (const LevelTextError error = ReadLevelText(dt, *level); error != LevelTextError::NONE) {
    engine::Log::Error(LevelTextErrorMessage(error));
    return nullptr;
  }
  // One crafted shape must not break the board of every player who is served it.
  if (const std::string problem = FindPlayabilityProblem(*level); !problem.empty()) {
    engine::Log::Error(PlayabilityRefusalMessage(*level, problem));
    return nullptr;
  }
  return level;
}

std::string CustomGameData::GameDataToString() const { return gameData ? WriteLevelText(*gameData) : std::string(); }

}  // namespace lumevard
