#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_table.h"
#include "profile/user_data.h"
#include "profile/value_scrambler.h"

namespace lumevard {

// The rows of the local store's six tables. Every field but `ID` holds a scrambled value (the
// "User" row's `i` is always empty); a new row is empty until its writer fills it.

struct LocalUserDB {  // "User": the one player row
  std::int64_t ID = 0;
  std::string jokerAmount, linearUnlocked, diagonalUnlocked, i, u;
};
struct LocalUserLevelInfo {  // "LevelInfo": one per level with a best result
  std::int64_t ID = 0;
  std::string levelId, leveltype, moveCount, timeInMilliseconds;
};
struct LocalUserLevelRate {  // "LevelRate": one per liked built-in level
  std::int64_t ID = 0;
  std::string levelId, rated;
};
struct LocalUserThemeInfo {  // "ThemeInfo": the owned theme ids joined by ","
  std::int64_t ID = 0;
  std::string thms;
};
struct LocalUserFavoriteShape {  // "FavoriteShape": one per favourite of a guest
  std::int64_t ID = 0;
  std::string shapeID, creatorID, dateAdded;
};
struct LocalUserExploreLevelRate {  // "ExploreLevelRate": one per liked published shape
  std::int64_t ID = 0;
  std::string levelId, rated;
};

// The local store's number: its file is "2018.db" in the data folder.
inline constexpr int kLocalStoreNumber = 2018;
// The six tables, in their order.
std::vector<platform::TableSchema> LocalStoreTables();

// Stored numbers are read back within these bounds; outside them they read as the fall-back.
inline constexpr int kMostJokers = 10000;          // else 0
inline constexpr int kMostUnlockedIndex = 300;     // else 0
inline constexpr int kMostLevelType = 1;           // else 0
inline constexpr int kMostMoves = 1000;            // else 1000
inline constexpr float kLongestSeconds = 3599.999f;  // else 3599.999

// The "User" row's values as read back.
struct LocalUserValues {
  int jokerAmount = 0;
  int linearUnlocked = 0;
  int diagonalUnlocked = 0;
  std::string uid;
};
LocalUserValues ReadUserRow(const LocalUserDB& row, const ValueScrambler& scrambler);
LocalUserDB MakeUserRow(std::int64_t id, const LocalUserValues& values, const ValueScrambler& scrambler);

UserData::LevelInfo ReadLevelInfoRow(const LocalUserLevelInfo& row, const ValueScrambler& scrambler);
LocalUserLevelInfo MakeLevelInfoRow(std::int64_t id, const UserData::LevelInfo& info, const ValueScrambler& scrambler);

UserData::FavoriteShape ReadFavoriteShapeRow(const LocalUserFavoriteShape& row, const ValueScrambler& scrambler);

// The theme ids of a "ThemeInfo" row, split at "," with empty pieces dropped.
std::vector<std::string> ReadThemeIds(const LocalUserThemeInfo& row, const ValueScrambler& scrambler);

}  // namespace lumevard

namespace platform {

template <>
struct RowTraits<lumevard::LocalUserDB> {
  using R = lumevard::LocalUserDB;
  static constexpr std::string_view table = "User";
  static constexpr std::array<RowColumn<R>, 5> columns{{{"jokerAmount", &R::jokerAmount},
                                                        {"linearUnlocked", &R::linearUnlocked},
                                                        {"diagonalUnlocked", &R::diagonalUnlocked},
                                                        {"i", &R::i},
                                                        {"u", &R::u}}};
};
template <>
struct RowTraits<lumevard::LocalUserLevelInfo> {
  using R = lumevard::LocalUserLevelInfo;
  static constexpr std::string_view table = "LevelInfo";
  static constexpr std::array<RowColumn<R>, 4> columns{{{"levelId", &R::levelId},
                                                        {"leveltype", &R::leveltype},
                                                        {"moveCount", &R::moveCount},
                                                        {"timeInMilliseconds", &R::timeInMilliseconds}}};
};
template <>
struct RowTraits<lumevard::LocalUserLevelRate> {
  using R = lumevard::LocalUserLevelRate;
  static constexpr std::string_view table = "LevelRate";
  static constexpr std::array<RowColumn<R>, 2> columns{{{"levelId", &R::levelId}, {"rated", &R::rated}}};
};
template <>
struct RowTraits<lumevard::LocalUserThemeInfo> {
  using R = lumevard::LocalUserThemeInfo;
  static constexpr std::string_view table = "ThemeInfo";
  static constexpr std::array<RowColumn<R>, 1> columns{{{"thms", &R::thms}}};
};
template <>
struct RowTraits<lumevard::LocalUserFavoriteShape> {
  using R = lumevard::LocalUserFavoriteShape;
  static constexpr std::string_view table = "FavoriteShape";
  static constexpr std::array<RowColumn<R>, 3> columns{
      {{"shapeID", &R::shapeID}, {"creatorID", &R::creatorID}, {"dateAdded", &R::dateAdded}}};
};
template <>
struct RowTraits<lumevard::LocalUserExploreLevelRate> {
  using R = lumevard::LocalUserExploreLevelRate;
  static constexpr std::string_view table = "ExploreLevelRate";
  static constexpr std::array<RowColumn<R>, 2> columns{{{"levelId", &R::levelId}, {"rated", &R::rated}}};
};

}  // namespace platform
