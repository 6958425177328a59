/*
 * Pins down conversions of the profile that need no running game: a user record into the entries
 * of an upload, seconds into cloud milliseconds and back, and provider ids into a user type. Small
 * tables pair inputs with results, and the record is compared as dumped text, so the order of its
 * entries counts too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "profile/cloud_time.h"
#include "profile/user_data.h"
#include "profile/user_type.h"

namespace {

using lumevard::UserData;

TEST(UserDataTest, ANewRecordHasEveryCollectionAndConvertsToFourEntries) {
  const UserData fresh;
  EXPECT_EQ(fresh.userType, lumevard::UserType::GUEST);
  EXPECT_EQ(fresh.levelCount, "0,0");
  EXPECT_TRUE(fresh.levelInfosDict.empty() && fresh.favoriteShapesList.empty() && fresh.customGameDataList.empty());
  // Empty collections add no entries of their own.
  EXPECT_EQ(fresh.ToDictionary().dump(), R"({"n":"","e":"","lc":"0,0","j":0})");
}

TEST(UserDataTest, ALevelResultAndALikeConvertToEightEntriesInOrder) {
  UserData d;
  d.name = "Ada";
  d.email = "ada@example.com";
  d.linearUnlocked = 4;
  d.diagonalUnlocked = 1;
  d.levelCount = "stale";  // the update is built from the two indexes
  d.jokerAmount = 2;
  // The order is id, type, moves, seconds: 1 becomes lt, 17 becomes m, and 42.5 seconds become
  // 42500 in t.
  d.levelInfosDict["D007"] = {"D007", 1, 17, 42.5f};
  d.levelRatesDict["L003"] = true;
  d.weeklyLevelInfosDict["57"] = {"57", 0, 0, 12.0f};  // never uploaded this way
  // Four fixed entries, three for the level and one for the like make eight; the last four have
  // whole paths as keys.
  EXPECT_EQ(d.ToDictionary().dump(),
            R"({"n":"Ada","e":"ada@example.com","lc":"4,1","j":2,"/Levels/D007/lt":1,"/Levels/D007/m":17,)"
            R"("/Levels/D007/t":42500,"/Rates/L003":true})");
}

TEST(CloudTimeTest, SecondsAndCloudMillisecondsConvertBothWays) {
  struct Case {
    float seconds;
    std::int64_t milliseconds;
  };
  for (const Case& c : std::vector<Case>{{12.3456f, 12346},
                                         {0.0005f, 0},  // a half goes to the even neighbour
                                         {0.0015f, 2},
                                         {2.0625f, 2062},  // exact halves of the float product
                                         {0.1875f, 188},
                                         {3599.999f, 3599999},
                                         {0, 0},
                                         {std::nanf(""), 0}}) {
    // NaN must give 0 by an explicit rule, since converting it to an integer is undefined in C++.
    EXPECT_EQ(lumevard::SecondsToCloudMilliseconds(c.seconds), c.milliseconds) << c.seconds;
  }
  EXPECT_EQ(lumevard::CloudMillisecondsToSeconds(3599999), 3599.999f);
  EXPECT_EQ(lumevard::CloudMillisecondsToSeconds(42500), 42.5f);
  // The round trip is not exact: 2.0625 seconds go up as 2062 and come back as 2.062.
  EXPECT_EQ(lumevard::CloudMillisecondsToSeconds(2062), 2.062f);
}

TEST(UserTypeTest, TheLastMatchingProviderDecides) {
  using lumevard::UserType;
  struct Case {
    std::vector<const char*> providerIds;
    UserType type;
  };
  // With Google before Facebook the result is FACEBOOK. An id that matches neither, such as
  // "password", leaves an earlier match standing.
  for (const Case& c : std::vector<Case>{{{}, UserType::GUEST},
                                         {{"password"}, UserType::GUEST},
                                         {{"facebook.com"}, UserType::FACEBOOK},
                                         {{"google.com"}, UserType::GOOGLE_PLUS},
                                         {{"google.com", "facebook.com"}, UserType::FACEBOOK},
                                         {{"facebook.com", "google.com", "password"}, UserType::GOOGLE_PLUS}}) {
    std::vector<platform::UserInfo> providers;
    for (const char* id : c.providerIds) providers.push_back({id});
    EXPECT_EQ(lumevard::UserTypeOfProviders(providers), c.type);
  }
  EXPECT_EQ(lumevard::UserTypeName(UserType::GOOGLE_PLUS), "GOOGLE_PLUS");
}

}  // namespace
