/*
 * Hands made-up answers straight to the level manager's response methods and reads back the rows
 * of the leaderboard popup. The scene is signed in but has no cloud, so the popup's own requests
 * come back empty and the test decides what arrives and when. An answer is kept for its board, and
 * the rows are revealed some frames later if that board is the chosen one. The tests therefore
 * step about 70 frames between an answer and a look at the rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_data_manager.h"
#include "engine/bidi_text.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"
#include "presentation/fade_group_animator.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"
#include "leaderboard_scene.h"

namespace lumevard {
namespace {

using screens_testing::Clock;
using TimeList = std::vector<UserManager::TimeLeaderboardElement>;

// `own` marks the player's row and defaults to false, so expected lists name it for that row
// alone. The defaulted comparison covers all three fields.
struct ShownRow {
  std::string name;
  std::string score;
  bool own = false;
  bool operator==(const ShownRow&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints rows readably when a
// comparison fails.
void PrintTo(const ShownRow& r, std::ostream* os) { *os << "{" << r.name << " | " << r.score << (r.own ? " own}" : "}"); }

// Times start at 10 s, so the player at index i has 10 + i seconds and rank i + 1.
TimeList Others(int count) { return screens_testing::Others(count, 10); }

// The level leaderboard popup of the real game scene, opened by a signed-in player in challenge
// play on the first linear level.
class LevelLeaderboardRows : public screens_testing::SignedInScene {
 protected:
  void SetUp() override {
    // Must run first: it brings the scene home and fills `sh`, `levels` and `profile`, which the
    // next lines use.
    SignedInScene::SetUp();
    // In soft play the button below would open a popup asking for challenge play instead of the
    // board.
    SettingsManager::Instance()->ChangePlaymode(1);
    levels->LevelTypeSelected(0);
    sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
    run.driver.Step(90);
    levelId = GameDataManager::Instance()->gameData[0]->id;
    levels->LevelLeaderboardButtonClicked();
    run.driver.Step(90);  // the game without a cloud answers an empty board at once
  }
  // Replaces the whole record of the level, which the board reads for the player's own best.
  void SetRecord(int moves, float seconds) { profile->userData.levelInfosDict[levelId] = {levelId, 0, moves, seconds}; }
  std::vector<ShownRow> Shown() {
    std::vector<ShownRow> rows;
    // Rows not in use are parked under a hidden container, so the children here are the shown rows
    // in their order. Each is matched by its transform to its entry in leaderboardRows, which
    // holds the text meshes.
    engine::Transform& content = levels->leaderboardScroller->content->transform();
    for (int i = 0; i < content.childCount(); ++i) {
      const LevelManager::LeaderboardRow* row = nullptr;
      for (const auto& r : levels->leaderboardRows)
        if (r.rowTrans == content.GetChild(i)) row = &r;
      EXPECT_TRUE(row) << "a shown row is one of the board's rows";
      if (!row) continue;
      // Name and score must agree in style, because the own row is told apart below by the name's
      // style alone.
      EXPECT_EQ(row->nameTextMesh->fontStyle, row->scoreTextMesh->fontStyle);
      rows.push_back({row->nameTextMesh->text, row->scoreTextMesh->text,
                      row->nameTextMesh->fontStyle == levels->leaderboardFonts[1].style});
    }
    return rows;
  }
  bool Revealed() {
    return levels->leaderboardScroller->object().activeSelf() && !levels->leaderboardLoading->activeSelf();
  }

  std::string levelId;
};

TEST_F(LevelLeaderboardRows, AnAnswerFillsOneRowPerEntryAndThePlayersOwnBestUnderAFullBoard) {
  ASSERT_EQ(levels->leaderboardRows.size(), 26u) << "a full board and the player's own row under it";
  const std::string you = LumevardLocalization::Text(0, "you");
  const std::string arabic = "\u0645\u062d\u0645\u062f \u0639\u0644\u064a";  // Mohammed Ali
  const std::string longArabic = "\u0639\u0628\u062f \u0627\u0644\u0631\u062d\u0645\u0646 \u0628\u0646 "
                                 "\u0645\u062d\u0645\u062f \u0627\u0644\u0639\u062a\u064a\u0628\u064a "
                                 "\u0627\u0644\u0642\u062d\u0637\u0627\u0646\u064a";
  struct Case {
    const char* what;
    TimeList list;
    bool record;  // the player has a best time of 95.25 s
    std::vector<ShownRow> expected;  // empty: only the count below is checked
    std::size_t count;
  };
  // Swaps the identity and keeps the time, so the rank does not move: at index 1 the player
  // becomes "2. you" with 11 s.
  auto withMe = [](TimeList list, std::size_t at) {
    list[at] = {kMe, "Me", list[at].timeValue};
    return list;
  };
  // The own row is added when the board is full at 25, the player is not on it and a record
  // exists. 24 others stay 24 rows, 25 others become 26, and without a record, or with the player
  // among them, they stay 25.
  const std::vector<Case> cases = {
      {"empty board", {}, true, {}, 0},
      {"few others", Others(2), true, {{"1. P0", Clock("00", "10", "000")}, {"2. P1", Clock("00", "11", "000")}}, 2},
      {"few with the player",
       withMe(Others(3), 1),
       true,
       {{"1. P0", Clock("00", "10", "000")}, {"2. you", Clock("00", "11", "000"), true}, {"3. P2", Clock("00", "12", "000")}},
       3},
      {"one short of full", Others(24), true, {}, 24},
      {"full board without the player", Others(25), true, {}, 26},
      {"full board without the player or a record", Others(25), false, {}, 25},
      {"full board with the player seventh", withMe(Others(25), 6), true, {}, 25},
      {"arabic name", {{"uid-a", arabic, 75.5f}}, true, {{"1. " + engine::ShapeRightToLeft(arabic), Clock("01", "15", "500")}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the record of the case before; the cases without one depend on it.
    profile->userData.levelInfosDict.clear();
    if (c.record) SetRecord(40, 95.25f);
    levels->TimeLeaderboardResponse(c.list, kMe);
    run.driver.Step(70);
    EXPECT_TRUE(Revealed());
    const std::vector<ShownRow> shown = Shown();
    ASSERT_EQ(shown.size(), c.count);
    if (!c.expected.empty()) {
      EXPECT_EQ(shown, c.expected);
    }
    if (c.count == 26) {
      // The added row has no rank number, since the player's place beyond the board is not known.
      // 95.25 s read as 1 minute 35.250.
      EXPECT_EQ(shown.back(), (ShownRow{you, Clock("01", "35", "250"), true}));
    }
    // The count is tested first, so list[6] is not read from a shorter list. Index 6 is rank 7,
    // with 10 + 6 = 16 s.
    if (c.count == 25 && c.list[6].id == kMe) {
      EXPECT_EQ(shown[6], (ShownRow{"7. you", Clock("00", "16", "000"), true}));
    }
    // Shown and parked rows must add up to the 26 that exist, so none is lost as the board grows
    // and shrinks from case to case.
    EXPECT_EQ(levels->leaderboardHiddenContainer->childCount() + static_cast<int>(shown.size()), 26);
  }

  // A name too long for its row keeps its beginning, cut at whole characters before it is shaped.
  levels->TimeLeaderboardResponse({{"uid-l", "Bartholomew Montgomery-Fitzgerald III", 20}, {"uid-a", longArabic, 21},
                                   {"uid-c", "\u674e\u767d\u675c\u752b\u738b\u7ef4\u5b5f\u6d69\u7136\u767d\u5c45\u6613\u674e\u5546\u9690\u675c\u7267", 22}},
                                  kMe);
  run.driver.Step(70);
  const std::vector<ShownRow> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  const std::string names[] = {"1. Bartholomew Montgomery-Fitzgerald III", "2. " + longArabic,
                               "3. \u674e\u767d\u675c\u752b\u738b\u7ef4\u5b5f\u6d69\u7136\u767d\u5c45\u6613\u674e\u5546\u9690\u675c\u7267"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    // Answers fill the rows from the first one on, so entry i is drawn by row i.
    engine::TextMesh& mesh = *levels->leaderboardRows[static_cast<std::size_t>(i)].nameTextMesh;
    const std::string cut = mesh.text;
    mesh.text = names[i];
    // The shown text may already be shaped, so the cut is repeated on the full name to get it in
    // reading order. The shown text is put back at once.
    LevelManager::WrapText(mesh);
    const std::string logical = mesh.text;
    mesh.text = cut;
    ASSERT_LT(logical.size(), names[i].size()) << "the name was cut";
    EXPECT_EQ(names[i].compare(0, logical.size(), logical), 0) << "at whole characters, from the beginning";
    // A cut through the middle of a multi-byte character would not survive decoding and encoding
    // unchanged.
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(logical)), logical);
    const std::string prefix = std::to_string(i + 1) + ". ";
    // The rank stays outside the shaping: just the part after "2. " is reordered, or the number
    // would move to the other end of the name.
    EXPECT_EQ(cut, i == 1 ? prefix + engine::ShapeRightToLeft(logical.substr(prefix.size())) : logical);
    mesh.text = logical;
    // Dividing by the lossy scale brings the width back to the mesh's own units, in which the
    // limit is given; the small margin absorbs float rounding.
    EXPECT_LE(mesh.width() / mesh.transform().lossyScale().x, LevelManager::kLeaderboardNameWidth + 1e-4f);
    if (i != 1) {  // joined Arabic letters are narrower than the letters measured one by one
      // Adds the next whole character of the full name, not the next byte, to show that the cut is
      // as late as it can be.
      mesh.text = logical + engine::EncodeUtf8(engine::DecodeUtf8(names[i].substr(logical.size())).substr(0, 1));
      EXPECT_GT(mesh.width() / mesh.transform().lossyScale().x, LevelManager::kLeaderboardNameWidth) << "no character more fits";
    }
    // The shaped text, which is what the player sees, must fit too.
    mesh.text = cut;
    EXPECT_LE(mesh.width() / mesh.transform().lossyScale().x, LevelManager::kLeaderboardNameWidth + 1e-4f);
  }
}

TEST_F(LevelLeaderboardRows, ALateAnswerFillsOnlyTheBoardNowChosen) {
  // The record does not reach the rows below: the boards are short, so the 14 moves shown come
  // from the answer, not the 33 kept here.
  SetRecord(33, 50);
  levels->MoveToggleClicked();
  run.driver.Step(70);  // no cloud: the moves answer came empty
  levels->TimeLeaderboardResponse(Others(2), kMe);  // the times, late
  run.driver.Step(70);
  EXPECT_TRUE(Shown().empty()) << "the moves board stays as the moves answer left it";

  levels->MoveLeaderboardResponse({{"uid-0", "P0", 12}, {kMe, "Me", 14}}, kMe);
  run.driver.Step(70);
  EXPECT_EQ(Shown(), (std::vector<ShownRow>{{"1. P0", "12"}, {"2. you", "14", true}}));

  // These times arrived while the moves board was chosen, so they were stored then although they
  // were not drawn.
  levels->TimeToggleClicked();  // the cached times are drawn again
  levels->MoveLeaderboardResponse({{"uid-9", "P9", 2}}, kMe);  // a late moves answer
  run.driver.Step(70);
  // The moves answer came between the switch and the reveal, and must not replace the rows waiting
  // to be shown.
  EXPECT_EQ(Shown(), (std::vector<ShownRow>{{"1. P0", Clock("00", "10", "000")}, {"2. P1", Clock("00", "11", "000")}}));
  levels->MoveToggleClicked();  // and the late moves answer was kept for the next switch
  run.driver.Step(70);
  EXPECT_EQ(Shown(), (std::vector<ShownRow>{{"1. P9", "2"}}));
}

TEST_F(LevelLeaderboardRows, ARevealDueWhileThePopupFadesInComesWhenTheFadeEnds) {
  levels->MoveToggleClicked();  // no cloud: the moves answer comes empty at once
  // Stops shortly before the reveal is due, so that the fade started next is still running when
  // its moment comes.
  run.driver.Step(55);
  auto* fade = levels->leaderboardPanel->GetComponent<FadeGroupAnimator>();
  fade->Play(true);  // the popup fades in again just as the rows are due
  run.driver.Step(10);
  // Makes sure the fade is still on; otherwise the next check would say nothing about waiting for
  // it.
  EXPECT_TRUE(fade->isPlaying);
  EXPECT_FALSE(Revealed()) << "nothing shows while the popup fades";
  // Long enough for the fade to end, with no new answer or tap: the postponed reveal has to come
  // by itself.
  run.driver.Step(60);
  EXPECT_FALSE(fade->isPlaying);
  EXPECT_TRUE(Revealed()) << "the board does not stay on its loading indicator";
}

}  // namespace
}  // namespace lumevard
