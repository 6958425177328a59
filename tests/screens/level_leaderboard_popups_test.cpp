/*
 * Tests the level leaderboard end to end: players write results to a local cloud service through
 * clients of their own, then a guest signs in through the game's dialog and reads the boards on
 * the real scene. The service and its boards come first, then the game's cloud, then the scene,
 * and teardown releases them in reverse. Cloud answers arrive from other threads, so the tests
 * step frames until a condition holds instead of counting on a fixed delay. Fixed frame counts are
 * kept for taps and fades.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_cloud.h"
#include "board/game_data_manager.h"
#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "platform/cloud_fixture.h"
#include "presentation/lumevard_localization.h"
#include "presentation/position_animator.h"
#include "presentation/settings_manager.h"
#include "profile/leaderboard_board.h"
#include "profile/user_manager.h"
#include "screens/account_dialog.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"
#include "support/test_cloud_service.h"
#include "leaderboard_scene.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;
using screens_testing::ShownRows;

constexpr const char* kAda = "ada@example.org";
// Every time in these tests is under a minute, so the minutes are fixed at "00".
std::string Clock(const std::string& s, const std::string& ms) { return screens_testing::Clock("00", s, ms); }

// One finished level of one player. The time goes to the board under "t" and the moves to the one
// under "m", as separate offers.
struct Result {
  std::string email;
  std::string name;
  std::int64_t milliseconds;
  std::int64_t moves;
};

// The game on a cloud service whose first level's boards were written by signed-in players on
// their own phones, Ada among them, before she opens the game on this one as a guest.
class LevelLeaderboardPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    url = testing_support::StartSharedService(service, dir / "service");
    // A failed assertion inside a called function returns from that function alone, so it has to
    // be picked up here to stop the setup.
    ASSERT_FALSE(HasFailure());
    // Read from the level list file because no scene has loaded the game data yet.
    levelId = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder())).levels.front()->id;
    // The two boards rank differently: by time Ada, Bo, Cy, by moves Cy, Ada, Bo. The writing
    // order matches neither, so a board left unsorted, or shown in place of the other, would be
    // noticed.
    for (const Result& r : {Result{"bo@example.org", "Bo", 41250, 30}, Result{kAda, "Ada", 30500, 22},
                            Result{"cy@example.org", "Cy", 52001, 18}})
      WriteOnOwnPhone(r);
    // The cloud has to exist before the scene starts; a scene without one answers every board
    // empty.
    gameCloud = std::make_unique<GameCloud>(url, dir / "game");
    run = std::make_unique<GameSceneRun>(dir / "game", 450, 800);
    ASSERT_TRUE(run->StepUntilHome(300));
    sh = run->switcher();
    levels = sh->levelMan;
    levels->LevelTypeSelected(0);
    sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
    run->driver.Step(90);
  }
  void TearDown() override {
    // The order matters: the scene goes before the cloud it uses, the main thread's queue is
    // drained once both are gone, and the service stops after its last client.
    run.reset();
    gameCloud.reset();
    engine::MainThread::Drain();
    service.Stop();
    engine::Prefs::Close();
  }

  // A player signs in on a phone of their own and offers both results to the boards.
  void WriteOnOwnPhone(const Result& r) {
    // A directory per player keeps one player's stored sign-in out of the next one's client.
    testing_support::TempDir phone;
    platform::Cloud own(platform::CloudOptions{url, "", phone.path(), {}});
    own.googleSignIn().Configure({"web", true, true, false});
    std::optional<platform::User> user;
    // Two steps: the Google sign-in yields an ID token, which is then exchanged for a cloud user.
    // An assertion that fails in the callback leaves just the callback; `user` stays empty and the
    // wait below reports it.
    own.googleSignIn().SignIn(r.email, r.email == kAda ? "pw-ada" : "pw", r.name, [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      own.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                      [&](const platform::SignInAnswer& answer) { user = answer.user; });
    });
    // The callbacks refer to locals of this function, so it must wait for them before going on.
    ASSERT_TRUE(cloud_testing::DrainUntil([&] { return user.has_value(); }));
    int written = 0;
    for (const auto& [key, value] : {std::pair{"t", r.milliseconds}, std::pair{"m", r.moves}}) {
      const BoardOffer offer{key, user->userId, r.name, value};
      // The update captures the offer by value because the loop's own copy is gone before the
      // transaction has finished. It works on the board value it is handed, so it can be run again
      // on a newer one.
      own.database().GetReference("Leaderboards").Child(levelId).Child(key).RunTransaction(
          [offer](platform::MutableData& board) {
            std::optional<platform::CloudValue> updated = UpdatedBoard(board.value(), offer);
            // No value means the offer leaves the board as it is, so there is nothing to write.
            if (!updated) return platform::TransactionResult::Abort();
            board.SetValue(std::move(*updated));
            return platform::TransactionResult::Success();
          },
          [&](const platform::TransactionAnswer& answer) {
            EXPECT_TRUE(answer.IsCompleted()) << answer.error;
            // Counted after a failure as well, so that the wait below ends and the error above is
            // what gets reported.
            ++written;
          });
    }
    ASSERT_TRUE(cloud_testing::DrainUntil([&] { return written == 2; }));
  }
  // The cloud's board changes under the game, as other players play on.
  void Replace(const std::string& key, const platform::CloudValue& board) {
    // Written straight into the service's database, replacing the whole board, so the game's own
    // client takes no part in the change.
    const cloud::Answer answer =
        service.database()->Put("Leaderboards/" + levelId + "/" + key, board.dump(), std::nullopt, cloud::Caller{"", true});
    ASSERT_EQ(answer.status, 200) << answer.body;
  }

  bool StepUntil(const std::function<bool()>& done) { return screens_testing::StepUntil(run->driver, done); }
  static engine::Object* Below(engine::Object& in, const std::string& name) { return screens_testing::Below(in, name); }
  void Tap(engine::Object* within, const std::string& name, int frames = 30) {
    screens_testing::TapNamed(run->driver, within, name, frames);
  }
  engine::Object* levelScreen() { return sh->ScreenObject(ScreenType::LEVEL); }
  bool Revealed() {
    // Both are needed: the list must be on and the loading indicator off for the board to count as
    // shown.
    return levels->leaderboardScroller->object().activeSelf() && !levels->leaderboardLoading->activeSelf();
  }
  // The board once it shows, row by row: "name | score", the own row marked with "*".
  std::vector<std::string> ShownBoard() {
    // A fatal assertion cannot be used in a function that returns a value. After a timeout the
    // rows are still read, and a hidden list gives none.
    EXPECT_TRUE(StepUntil([&] { return Revealed(); })) << "the board stays on its loading indicator";
    return ShownRows(*levels->leaderboardScroller);
  }
  // Ada signs in to her account through the game's dialog, which the popup's button opened.
  void SignInAsAda() {
    AccountDialog& dialog = *run->driver.runtime().scenes().front()->FindAll<AccountDialog>().front();
    ASSERT_TRUE(dialog.IsOpen());
    for (const auto& [field, text] : {std::pair{"E-mail", kAda}, std::pair{"Password", "pw-ada"}}) {
      // The tap gives the field the focus; Type sends its text to whichever field has it.
      Tap(dialog.window, field, 2);
      run->driver.Type(text);
      run->driver.Step();
    }
    Tap(dialog.window, "Sign In", 2);
    // The sign-in's road ends once the cloud has answered: the popup that started it then hears.
    ASSERT_TRUE(StepUntil([&] {
      return !dialog.IsOpen() && !UserManager::Instance()->IsUserGuest() && !UserManager::Instance()->levelMan;
    }));
    // Gives the popup that started the sign-in time to fade out, as the callers check next that it
    // is gone.
    run->driver.Step(30);
  }
  int Playmode() { return SettingsManager::Instance()->playmode; }
  std::string Analytics() {
    // A missing file reads as an empty string, so the searches for labels fail instead of the
    // read.
    std::ifstream in(dir / "game" / platform::Analytics::kFirstServiceFile);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Declared first and so destroyed last, after the service and the game that keep their files in
  // it.
  testing_support::TempDir dir;
  cloud::Service service;
  std::string url;
  std::string levelId;
  std::unique_ptr<GameCloud> gameCloud;
  std::unique_ptr<GameSceneRun> run;
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(LevelLeaderboardPopups, AGuestSignsInFromThePopupAndSeesBothBoardsWithHerOwnRow) {
  ASSERT_EQ(Playmode(), 0);
  Tap(levelScreen(), "Leaderboard Button");
  ASSERT_TRUE(levels->leaderboardGuestSoftPopup->activeSelf()) << "a guest in soft play is asked to change and sign in";
  EXPECT_FALSE(levels->leaderboardPanel->activeSelf());
  Tap(levels->leaderboardGuestSoftPopup, "Google Button", 2);
  EXPECT_EQ(Playmode(), 1) << "challenge play before the sign-in starts";
  SignInAsAda();
  EXPECT_FALSE(levels->leaderboardGuestSoftPopup->activeSelf()) << "the sign-in closes the popup";

  // A single frame catches the popup while it is still loading.
  Tap(levelScreen(), "Leaderboard Button", 1);
  ASSERT_TRUE(levels->leaderboardPanel->activeSelf());
  EXPECT_TRUE(levels->leaderboardLoading->activeSelf());
  EXPECT_FALSE(levels->leaderboardScroller->object().activeSelf());
  EXPECT_EQ(levels->leaderboardLevelTextMesh->text, "1");
  // The board stores the name "Ada", but the row of the signed-in player reads "you". Her 30500 ms
  // become 30.500 s.
  const std::vector<std::string> times = {"1. you | " + Clock("30", "500") + " *", "2. Bo | " + Clock("41", "250"),
                                          "3. Cy | " + Clock("52", "001")};
  EXPECT_EQ(ShownBoard(), times);

  // Switching hides the list at once, before the other board's rows are ready.
  Tap(levels->leaderboardPanel, "Move Toggle", 1);
  EXPECT_FALSE(levels->leaderboardScroller->object().activeSelf());
  const std::vector<std::string> moves = {"1. Cy | 18", "2. you | 22 *", "3. Bo | 30"};
  EXPECT_EQ(ShownBoard(), moves);
  EXPECT_NEAR(levels->leaderboardToggleAnimator->animObj->position().x,
              Below(*levels->leaderboardPanel, "Move Toggle")->transform().position().x, 1e-3)
      << "the knob stands under the choice shown";

  // Both boards are kept while the popup is open; closing it lets the next opening ask again.
  Replace("t", platform::CloudValue::array({{{"id", "zed"}, {"n", "Zed"}, {"t", 9000}}}));
  Replace("m", platform::CloudValue::array({{{"id", "zed"}, {"n", "Zed"}, {"m", 9}}}));
  // The cloud now holds Zed alone, so seeing the old rows again proves that both boards came from
  // what the popup had kept.
  Tap(levels->leaderboardPanel, "Time Toggle", 1);
  EXPECT_EQ(ShownBoard(), times);
  Tap(levels->leaderboardPanel, "Move Toggle", 1);
  EXPECT_EQ(ShownBoard(), moves);
  // 70 frames leave time for a needless redraw to finish and show.
  Tap(levels->leaderboardPanel, "Move Toggle", 70);
  EXPECT_EQ(ShownBoard(), moves) << "a tap on the shown choice changes nothing";
  Tap(levels->leaderboardPanel, "Close Button", 60);
  EXPECT_FALSE(levels->leaderboardPanel->activeSelf());
  Tap(levelScreen(), "Leaderboard Button");
  // Ada has no row now: she is not in the answer, and her own best is added under a full board
  // only.
  EXPECT_EQ(ShownBoard(), std::vector<std::string>{"1. Zed | " + Clock("09", "000")}) << "opened on times, asked afresh";
  Tap(levels->leaderboardPanel, "Move Toggle");
  EXPECT_EQ(ShownBoard(), std::vector<std::string>{"1. Zed | 9"});

  const std::string reports = Analytics();
  // The labels are searched with their quotes, so a longer label that contains one does not count.
  for (const std::string& label : std::vector<std::string>{"Leaderboard Button", "Leaderboard Move", "Leaderboard Time", levelId})
    EXPECT_NE(reports.find("\"" + label + "\""), std::string::npos) << label;
}

TEST_F(LevelLeaderboardPopups, EachPlayerWhoCannotSeeTheBoardIsToldWhatItTakes) {
  // Mode 1 is challenge play and 0 is soft play. The mode and the sign-in state together decide
  // what the leaderboard button opens.
  SettingsManager::Instance()->ChangePlaymode(1);
  Tap(levelScreen(), "Leaderboard Button");
  ASSERT_TRUE(levels->leaderboardGuestChallengePopup->activeSelf()) << "a guest in challenge play is asked to sign in";
  Tap(levels->leaderboardGuestChallengePopup, "Google Button", 2);
  SignInAsAda();
  EXPECT_FALSE(levels->leaderboardGuestChallengePopup->activeSelf());

  // Signed in but back in soft play: this popup asks for the mode change alone.
  SettingsManager::Instance()->ChangePlaymode(0);
  Tap(levelScreen(), "Leaderboard Button");
  ASSERT_TRUE(levels->leaderboardSocialSoftPopup->activeSelf()) << "soft play has no clock to rank";
  EXPECT_FALSE(levels->leaderboardPanel->activeSelf());
  // One tap changes the mode, closes the popup and opens the board, with no second press of the
  // leaderboard button.
  Tap(levels->leaderboardSocialSoftPopup, "Challenge Button", 1);
  EXPECT_EQ(Playmode(), 1);
  EXPECT_FALSE(levels->leaderboardSocialSoftPopup->activeSelf());
  EXPECT_TRUE(levels->timeAndMovePanels->activeSelf());
  ASSERT_TRUE(levels->leaderboardPanel->activeSelf());
  EXPECT_EQ(ShownBoard().front(), "1. you | " + Clock("30", "500") + " *");
}

}  // namespace
}  // namespace lumevard
