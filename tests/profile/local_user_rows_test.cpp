/*
 * Checks the layout of the device's tables and how owned theme ids are read back from one
 * encrypted, comma-joined text.
 */
#include <gtest/gtest.h>

#include "profile/local_user_rows.h"

namespace {

using lumevard::LocalUserThemeInfo;

// Each table becomes one line of its name and columns, so a renamed, added or moved table or
// column shows up as a differing line.
TEST(LocalUserRowsTest, TheSixTablesInTheirOrderWithTheirColumns) {
  std::vector<std::string> described;
  for (const platform::TableSchema& t : lumevard::LocalStoreTables()) {
    std::string line = t.name + ":";
    for (const std::string& c : t.columns) line += " " + c;
    described.push_back(line);
  }
  EXPECT_EQ(described, (std::vector<std::string>{"User: jokerAmount linearUnlocked diagonalUnlocked i u",
                                                 "LevelInfo: levelId leveltype moveCount timeInMilliseconds",
                                                 "LevelRate: levelId rated", "ThemeInfo: thms",
                                                 "FavoriteShape: shapeID creatorID dateAdded",
                                                 "ExploreLevelRate: levelId rated"}));
}

TEST(LocalUserRowsTest, OwnedThemesSplitAtCommasWithEmptyPiecesDropped) {
  const lumevard::ValueScrambler s("9774d56d682e549c");
  struct Case {
    const char* joined;
    std::vector<std::string> ids;
  };
  // The row holds its text encrypted, so one scrambler serves for writing and reading. The text
  // ",TH002,,TH004," splits into five pieces, three of them empty, which leaves TH002 and TH004.
  for (const Case& c : std::vector<Case>{{"", {}},
                                         {"TH001", {"TH001"}},
                                         {"TH001,TH003", {"TH001", "TH003"}},
                                         {",TH002,,TH004,", {"TH002", "TH004"}},
                                         {",,,", {}}}) {
    EXPECT_EQ(lumevard::ReadThemeIds(LocalUserThemeInfo{1, s.EncryptString(c.joined)}, s), c.ids) << c.joined;
  }
}

}  // namespace
