/*
 * Turns the local store's scrambled text rows into plain values and back. The readers unscramble a
 * row field by field and hold its numbers to the bounds in the header, so a number out of range
 * gives its fall-back. The writers scramble the values into a fresh row under an id the caller
 * supplies. Nothing here touches the database itself.
 */
#include "profile/local_user_rows.h"

#include "engine/string_split.h"

namespace lumevard {

std::vector<platform::TableSchema> LocalStoreTables() {
  using platform::SchemaOf;
  return {SchemaOf<LocalUserDB>(),        SchemaOf<LocalUserLevelInfo>(),    SchemaOf<LocalUserLevelRate>(),
          SchemaOf<LocalUserThemeInfo>(), SchemaOf<LocalUserFavoriteShape>(), SchemaOf<LocalUserExploreLevelRate>()};
}

// The braces fill LocalUserValues by position, so their order must follow the struct's. The three
// counts are all ints, and a swap would compile unnoticed.
LocalUserValues ReadUserRow(const LocalUserDB& row, const ValueScrambler& scrambler) {
  return {scrambler.DecryptInt(row.jokerAmount, 0, kMostJokers, 0),
          scrambler.DecryptInt(row.linearUnlocked, 0, kMostUnlockedIndex, 0),
          scrambler.DecryptInt(row.diagonalUnlocked, 0, kMostUnlockedIndex, 0), scrambler.DecryptString(row.u)};
}

LocalUserDB MakeUserRow(std::int64_t id, const LocalUserValues& values, const ValueScrambler& scrambler) {
  LocalUserDB row;
  row.ID = id;
  row.jokerAmount = scrambler.EncryptInt(values.jokerAmount);
  row.linearUnlocked = scrambler.EncryptInt(values.linearUnlocked);
  row.diagonalUnlocked = scrambler.EncryptInt(values.diagonalUnlocked);
  row.u = scrambler.EncryptString(values.uid);
  return row;
}

UserData::LevelInfo ReadLevelInfoRow(const LocalUserLevelInfo& row, const ValueScrambler& scrambler) {
  UserData::LevelInfo info;
  info.levelId = scrambler.DecryptString(row.levelId);
  info.levelType = scrambler.DecryptInt(row.leveltype, 0, kMostLevelType, 0);
  // Moves and time fall back to their worst value, not to 0: a stored 1500 moves reads as 1000,
  // which cannot beat a real result where the lower one wins.
  info.moveCount = scrambler.DecryptInt(row.moveCount, 0, kMostMoves, kMostMoves);
  info.timeInMilliseconds = scrambler.DecryptFloat(row.timeInMilliseconds, 0, kLongestSeconds, kLongestSeconds);
  return info;
}

LocalUserLevelInfo MakeLevelInfoRow(std::int64_t id, const UserData::LevelInfo& info, const ValueScrambler& scrambler) {
  LocalUserLevelInfo row;
  row.ID = id;
  row.levelId = scrambler.EncryptString(info.levelId);
  row.leveltype = scrambler.EncryptInt(info.levelType);
  row.moveCount = scrambler.EncryptInt(info.moveCount);
  row.timeInMilliseconds = scrambler.EncryptFloat(info.timeInMilliseconds);
  return row;
}

UserData::FavoriteShape ReadFavoriteShapeRow(const LocalUserFavoriteShape& row, const ValueScrambler& scrambler) {
  UserData::FavoriteShape shape;
  shape.shapeID = scrambler.DecryptString(row.shapeID);
  shape.creatorID = scrambler.DecryptString(row.creatorID);
  shape.dateAdded = scrambler.DecryptLong(row.dateAdded, 0, std::numeric_limits<std::int64_t>::max(), 0);
  return shape;
}

std::vector<std::string> ReadThemeIds(const LocalUserThemeInfo& row, const ValueScrambler& scrambler) {
  std::vector<std::string> ids;
  // The pieces are handled as views, so the joined text has a name and outlives the loop that
  // copies them.
  const std::string joined = scrambler.DecryptString(row.thms);
  for (std::string_view piece : engine::SplitString(joined, ','))
    if (!piece.empty()) ids.emplace_back(piece);
  return ids;
}

}  // namespace lumevard
