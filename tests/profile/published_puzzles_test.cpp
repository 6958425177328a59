/*
 * Drives the user manager through publishing, listing, exploring, counting and favouring puzzles,
 * and compares its answers with what the cloud tree then holds. A puzzle lives in two places: its
 * public entry under UserLevels/Sp, and its author's entry under UserLevels/Users/<uid>/Sp, which
 * also carries the like and play counts. Answers arrive through callbacks, so the helpers drain
 * until one has come, and writes without a callback are given time with Settle before the tree is
 * read. Signing in as someone else changes uid, so tests that still need the author's path use or
 * keep it beforehand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "cloud_profile_test.h"
#include "engine/random.h"

namespace {

using cloud_testing::DrainUntil;
using lumevard::CustomGameData;
using lumevard::GameData;
using lumevard::UserData;
using platform::CloudValue;
using ShapeList = std::vector<std::shared_ptr<CustomGameData>>;

constexpr const char* kHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";

// Published puzzles, explore, counts and favourites of players who share one cloud service.
class PublishedPuzzlesTest : public profile_testing::CloudProfileTest {
 protected:
  static std::shared_ptr<GameData> Heart() { return CustomGameData::GenerateGameData(kHeart, "0"); }

  // Waits for the callback before returning, because the callback writes into a local variable.
  // With no answer the result is empty, which equals neither true nor false, so a comparison with
  // either one fails as well.
  std::optional<bool> Publish() {
    std::optional<bool> answer;
    um().PublishNewCustomShape([&](bool ok) { answer = ok; }, Heart());
    EXPECT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    return answer;
  }
  // The list the fetch answered; null when it answered null.
  ShapeList* Fetch() {
    // Null is a possible answer, so the arrival of the answer is tracked apart from the list.
    bool answered = false;
    ShapeList* list = nullptr;
    um().GetUserShapes([&](ShapeList* l) { answered = true, list = l; });
    EXPECT_TRUE(DrainUntil([&] { return answered; }));
    return list;
  }
  std::vector<std::string> Numbers(const ShapeList& list) {
    std::vector<std::string> numbers;
    for (const auto& entry : list) numbers.push_back(entry->levelId);
    return numbers;
  }
  struct Served {
    std::shared_ptr<CustomGameData> shape;
    bool nothingNew = false;
  };
  Served Explore() {
    std::optional<Served> answer;
    um().GetExploreShape([&](std::shared_ptr<CustomGameData> shape, bool nothingNew) { answer = Served{shape, nothingNew}; });
    EXPECT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    return answer.value_or(Served{});
  }
  // Ends the cloud session and also resets what the manager itself keeps about the user. The
  // fixture's uid is left alone, so paths built from it still lead to the player who signed in
  // last.
  void BecomeGuest() {
    cloud->auth().SignOut();
    um().user.reset();
    um().userData.userType = lumevard::UserType::GUEST;
  }
  // For tests that provoke complaints on purpose. The list is guarded by logMutex, so it is
  // emptied with the lock held.
  void DropComplaints() {
    std::lock_guard lock(logMutex);
    complaints.clear();
  }
};

TEST_F(PublishedPuzzlesTest, PublishListAndDeleteOwnPuzzles) {
  SignIn("ada@example.org", "Ada");
  ShapeList* list = Fetch();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u) << "the create placeholder alone";
  EXPECT_FALSE(um().DoesUserHaveShapes());

  // The first publication ever: the counter appears as 1 and the puzzle takes number 0.
  ASSERT_EQ(Publish(), true);
  // A puzzle's number is the counter's value before it grows: the first publication leaves the
  // counter at 1 and takes 0, the second takes 1.
  EXPECT_EQ(Stored("UserLevels/Sc"), 1);
  const nlohmann::json pub = Stored("UserLevels/Sp/0");
  EXPECT_EQ(pub["d"], kHeart);
  EXPECT_EQ(pub["ci"], uid);
  EXPECT_EQ(pub["cn"], "Ada");
  EXPECT_TRUE(pub["cd"].is_number_integer());
  EXPECT_EQ(Stored("UserLevels/Users/" + uid + "/Sp/0/s"), (nlohmann::json{{"lc", 0}, {"pc", 0}}));
  ASSERT_EQ(Publish(), true);
  // The placeholder has an empty number and stays in front; the puzzles follow with the newest
  // first.
  EXPECT_EQ(Numbers(um().userData.customGameDataList), (std::vector<std::string>{"", "1", "0"}));

  // An entry whose text does not read and counts left behind a deletion are skipped.
  Store("UserLevels/Users/" + uid + "/Sp/7", CloudValue{{"d", "garbage"}, {"s", {{"pc", 1}}}});
  Store("UserLevels/Users/" + uid + "/Sp/8", CloudValue{{"s", {{"lc", 1}}}});
  list = Fetch();
  ASSERT_TRUE(list);
  EXPECT_EQ(Numbers(*list), (std::vector<std::string>{"", "1", "0"}));
  EXPECT_EQ((*list)[1]->creatorName, "Ada");
  // Heart() passes "0" as the id for every puzzle, so the "1" here shows that a fetched puzzle
  // takes its id from its published number.
  EXPECT_EQ((*list)[1]->gameData->id, "1");

  // Deleting removes both entries of the one asked for.
  std::optional<bool> deleted;
  // Index 2 is puzzle 0, since the list reads placeholder, 1, 0.
  um().DeleteCustomShape((*list)[2], [&](bool ok) { deleted = ok; });
  ASSERT_TRUE(DrainUntil([&] { return deleted.has_value(); }));
  EXPECT_TRUE(*deleted);
  EXPECT_TRUE(Stored("UserLevels/Sp/0").is_null());
  EXPECT_TRUE(Stored("UserLevels/Users/" + uid + "/Sp/0").is_null());
  EXPECT_FALSE(Stored("UserLevels/Sp/1").is_null());
  EXPECT_EQ(Numbers(*Fetch()), (std::vector<std::string>{"", "1"}));
  DropComplaints();  // the unreadable entry's
}

TEST_F(PublishedPuzzlesTest, ACounterThatCannotGrowRefusesEveryPublication) {
  SignIn("ada@example.org");
  Fetch();
  // A negative counter gives no valid number, and the largest 64-bit value cannot be raised by one
  // without overflow. Both must answer false, keep the counter as it was and leave no puzzle
  // behind.
  for (const std::int64_t stored : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::max()}) {
    Store("UserLevels/Sc", stored);
    EXPECT_EQ(Publish(), false) << stored;
    EXPECT_EQ(Stored("UserLevels/Sc"), stored);
    EXPECT_TRUE(Stored("UserLevels/Sp").is_null());
  }
  DropComplaints();
  EXPECT_EQ(um().userData.customGameDataList.size(), 1u);
}

TEST_F(PublishedPuzzlesTest, AGuestPublishesAndFetchesNothing) {
  bool answered = false;
  um().PublishNewCustomShape([&](bool) { answered = true; }, Heart());
  um().GetUserShapes([&](ShapeList*) { answered = true; });
  // No callback is expected for a guest, so there is nothing to wait for. Settling and then
  // draining gives a wrongly sent answer the chance to arrive before the check.
  Settle();
  engine::MainThread::Drain();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(Stored("UserLevels").is_null());
}

TEST_F(PublishedPuzzlesTest, ExploreServesEachPuzzleOnceThenSaysNothingIsNew) {
  engine::Random::InitState(7);
  SignIn("ada@example.org", "Ada");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Publish(), true);
  // Written while uid is still Ada's. The differing count on puzzle 1 shows that Explore reads the
  // play count from the author's entry of the puzzle it serves.
  Store("UserLevels/Users/" + uid + "/Sp/1/s/pc", 4);
  // Another player explores: the counter is 3, so one window holds publications 0 to 2.
  SignIn("bob@example.org", "Bob");
  std::vector<std::string> served;
  for (int i = 0; i < 3; ++i) {
    const Served answer = Explore();
    ASSERT_TRUE(answer.shape) << i;
    EXPECT_EQ(answer.shape->creatorName, "Ada");
    EXPECT_EQ(answer.shape->playCount, answer.shape->levelId == "1" ? 4 : 0);
    served.push_back(answer.shape->levelId);
  }
  // The order of serving is random, so only the set of numbers is compared.
  std::sort(served.begin(), served.end());
  EXPECT_EQ(served, (std::vector<std::string>{"0", "1", "2"}));
  // Then a served puzzle other than the current one.
  const std::string current = um().GetSelectedShapeLevelID();
  // All three puzzles have been served by now, so a repeat is allowed, but it must differ from the
  // one on screen.
  const Served again = Explore();
  ASSERT_TRUE(again.shape);
  EXPECT_NE(again.shape->levelId, current);
}

TEST_F(PublishedPuzzlesTest, ExploreAnswersNullByCase) {
  struct Case {
    const char* name;
    CloudValue tree;  // UserLevels
    bool nothingNew;
  };
  // The author "someone" has no entry under Users, so this puzzle reads well but has no counts.
  // That makes the last row differ: no puzzle is answered, yet nothingNew is false, because one
  // was found and turned out to be deleted.
  const CloudValue heartEntry = {{"d", kHeart}, {"ci", "someone"}, {"cn", "S"}};
  const Case cases[] = {
      {"no counter", CloudValue::object(), true},
      {"a counter of 0", CloudValue{{"Sc", 0}}, true},
      {"every puzzle deleted", CloudValue{{"Sc", 2}}, true},
      {"only an unreadable entry", CloudValue{{"Sc", 1}, {"Sp", {{"0", {{"d", "bad"}, {"ci", "someone"}}}}}}, true},
      {"counts gone: deleted meanwhile", CloudValue{{"Sc", 1}, {"Sp", {{"0", heartEntry}}}}, false},
  };
  for (const Case& c : cases) {
    Store("UserLevels", c.tree);
    // Both lists remember puzzles between calls and would carry one row's state into the next.
    um().globalPlayedLevelList.clear();
    um().globalNotPlayedBackupList.clear();
    const Served answer = Explore();
    EXPECT_FALSE(answer.shape) << c.name;
    EXPECT_EQ(answer.nothingNew, c.nothingNew) << c.name;
  }
  DropComplaints();
}

TEST_F(PublishedPuzzlesTest, PlayAndLikeCountsChangeByOneAndNeverBelowZero) {
  SignIn("ada@example.org");
  ASSERT_EQ(Publish(), true);
  const std::string counts = "UserLevels/Users/" + uid + "/Sp/0/s";
  BecomeGuest();  // guests count plays and likes too
  // The count methods take no puzzle, they act on the one Explore served last, so this call has to
  // come first.
  ASSERT_TRUE(Explore().shape);
  um().IncreasePlayCount();
  um().ExploreLikeClicked(false);  // 0 stays 0
  Settle();
  Settle();
  EXPECT_EQ(Stored(counts), (nlohmann::json{{"lc", 0}, {"pc", 1}}));
  um().ExploreLikeClicked(true);
  Settle();
  Settle();
  EXPECT_EQ(Stored(counts + "/lc"), 1);
  // A puzzle deleted meanwhile gets no count back.
  Store("UserLevels/Users/" + uid + "/Sp/0", nullptr);
  // Writing a count now would bring back part of the deleted entry. It was Ada's only one, so her
  // whole node must stay absent.
  um().IncreasePlayCount();
  um().ExploreLikeClicked(true);
  Settle();
  Settle();
  EXPECT_TRUE(Stored("UserLevels/Users/" + uid).is_null());
}

// Favourites of a signed-in player in the cloud, of a guest on the device.
TEST_F(PublishedPuzzlesTest, FavouritesAreAddedOnceAndDropWhenTheirPuzzleIsDeleted) {
  SignIn("ada@example.org", "Ada");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Publish(), true);
  const std::string ada = uid;
  for (const bool guest : {false, true}) {
    SCOPED_TRACE(guest ? "guest" : "signed in");
    if (guest) {
      BecomeGuest();
    } else {
      SignIn("bob@example.org", "Bob");
    }
    um().userData.favoriteShapesList.clear();
    um().globalPlayedLevelList.clear();
    um().globalNotPlayedBackupList.clear();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Explore().shape);
      um().AddShapeToFavorites(true);
      um().AddShapeToFavorites(true);  // a second tap adds nothing
    }
    ASSERT_EQ(um().GetUserFavoriteShapeList().size(), 3u);
    Settle();
    if (!guest) {
      EXPECT_EQ(Stored("UserLevels/Users/" + uid + "/St/Fv").size(), 3u);
      std::optional<size_t> loaded;
      um().GetFavoriteAndRateList([&](const auto* favorites, const auto*) { loaded = favorites ? favorites->size() : 0; });
      ASSERT_TRUE(DrainUntil([&] { return loaded.has_value(); }));
      EXPECT_EQ(*loaded, 3u);
    }
    // Ada deleted puzzle 1 meanwhile: the details load answers two and drops it.
    const CloudValue saved = CloudValue::parse(Stored("UserLevels/Users/" + ada + "/Sp/1").dump());
    // Only the author's entry is removed and the public one stays, so the missing author's entry
    // alone must make the favourite drop out.
    Store("UserLevels/Users/" + ada + "/Sp/1", nullptr);
    bool answered = false;
    um().GetFavoriteDetails([&](const auto* details, const auto* favorites) {
      answered = true;
      ASSERT_TRUE(details && favorites);
      EXPECT_EQ(details->size(), 2u);
      EXPECT_EQ(details->count("1"), 0u);
      EXPECT_EQ(favorites->size(), 2u);
    });
    ASSERT_TRUE(DrainUntil([&] { return answered; }));
    Settle();
    if (guest) {
      EXPECT_EQ(platform::SelectRows<lumevard::LocalUserFavoriteShape>(*um().autoDB, "from FavoriteShape").size(), 2u);
    } else {
      EXPECT_TRUE(Stored("UserLevels/Users/" + uid + "/St/Fv/1").is_null());
    }
    // Deleting one from the screen answers at once.
    const UserData::FavoriteShape first = um().GetUserFavoriteShapeList().front();
    bool deleted = false;
    // The favourite passed in is a copy, so it stays valid while the list shrinks. Puzzle 1 has
    // already dropped out of the three, and this deletion leaves one.
    um().DeleteFavoriteShape(first, [&](const auto*, const auto* favorites) {
      deleted = true;
      EXPECT_EQ(favorites->size(), 1u);
    });
    EXPECT_TRUE(deleted);
    // Puts Ada's entry back so that the guest's round finds three puzzles again.
    Store("UserLevels/Users/" + ada + "/Sp/1", saved);
  }
}

}  // namespace
