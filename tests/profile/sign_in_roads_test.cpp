/*
 * Plays whole sign-ins from a level popup against a test service and checks that each ends with a
 * single answer and with local row, cloud record and leaderboards in agreement. A table of roads
 * gives the steps before, the typed entries, the expected answers and the checks after, and one
 * loop plays each road on a Device with its own folder and cloud client. A scripted dialog types
 * for the player, and the Device steps frames until the awaited callbacks have come. Two further
 * tests cover a service lost in the middle of a sign-in and a second start with a signed-in
 * account.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud_profile_test.h"

namespace {

using lumevard::UserManager;
using lumevard::UserType;
using platform::AccountEntry;
using platform::AccountProblem;
using platform::CloudValue;
using profile_testing::GameRun;
using profile_testing::Level;
using profile_testing::Plain;

constexpr int kChallenge = 1;

// The account dialog as a player who types the given entries, one per try; none closes it.
class ScriptedDialog final : public platform::AccountDialog {
 public:
  std::deque<std::optional<AccountEntry>> script;
  std::vector<AccountProblem> problems;
  bool open = false;

  void Open(platform::SignInProvider, Submit submit, std::function<void()> cancelled) override {
    open = true;
    // Both callbacks must be stored before Next, which calls one of them before Open returns.
    submit_ = std::move(submit);
    cancelled_ = std::move(cancelled);
    Next();
  }
  // A reported problem leads straight to the next scripted try, so the list keeps the problems in
  // the order of the tries.
  void ShowProblem(AccountProblem problem) override {
    problems.push_back(problem);
    Next();
  }
  void Close() override { open = false; }

 private:
  // A used-up script counts as closing the dialog, so an unexpected extra try ends the sign-in
  // instead of leaving it waiting.
  void Next() {
    std::optional<AccountEntry> entry;
    if (!script.empty()) {
      entry = script.front();
      // The entry is taken off before it is submitted, since the submit may come back here through
      // ShowProblem and must then find the next one.
      script.pop_front();
    }
    if (entry) {
      // The dialog stays open after a submit until the sign-in calls Close or a later try cancels,
      // which is why the tests check open at the end.
      submit_(*entry);
      return;
    }
    open = false;
    cancelled_();
  }
  Submit submit_;
  std::function<void()> cancelled_;
};

// Keeps each answer instead of the latest, so a popup that is answered twice shows as a longer
// list.
struct Waiter final : lumevard::SignInListener {
  std::vector<bool> answers;
  void SignInCompleted(bool isSuccess) override { answers.push_back(isSuccess); }
};

// One device: its data folder, its own cloud client and sign-in, the game's profile on it.
struct Device {
  // The client and its dialogs are in place before the game run starts, because the run may
  // already find a signed-in user at its start.
  Device(const std::filesystem::path& folder, const std::string& url)
      : cloud(std::make_unique<platform::Cloud>(platform::CloudOptions{url, "", folder, {}})) {
    cloud->googleSignIn().SetAccountDialog(&dialog);
    cloud->facebookLogin().SetAccountDialog(&dialog);
    run = std::make_unique<GameRun>(folder);
  }
  // The run goes before the client it works with. The drain comes last, so callbacks that either
  // of them left in the queue run now and not while the next device plays.
  ~Device() {
    run.reset();
    cloud.reset();
    engine::MainThread::Drain();
  }
  UserManager& um() { return *run->userManager; }
  // Frames run until the condition holds; false if it never does (a bound against a hang).
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      run->runtime.Step(1.f / 60);
      // A step advances game time only; the service's answers need real time, which this pause
      // gives them.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The client answers in order: once a read made now is answered, every earlier write landed.
  // A second read waits for what those answers sent in turn (the boards offered once a record landed).
  bool Settle() {
    for (int round = 0; round < 2; ++round) {
      bool answered = false;
      cloud->database().GetReference("GlobalSettings").GetValueAsync([&](const platform::SnapshotAnswer&) { answered = true; });
      if (!StepUntil([&] { return answered; })) return false;
    }
    return true;
  }
  // A sign-in from a level popup (1 Facebook, 2 Google) with what the player types.
  std::vector<bool> SignIn(int provider, std::vector<std::optional<AccountEntry>> typed) {
    Waiter waiter;
    // The script is replaced for each sign-in, but dialog.problems keeps growing over the life of
    // the device.
    dialog.script.assign(typed.begin(), typed.end());
    um().SignInFromLevelPopup(&waiter, provider);
    EXPECT_TRUE(StepUntil([&] { return !waiter.answers.empty(); }));
    run->runtime.Step(1.f / 60);  // nothing more may come
    return waiter.answers;
  }
  void SignOut() {
    // The button of the provider in use also signs out, so the user's type picks which one to
    // press.
    if (um().GetUserType() == 2) {
      um().GooglePlusButtonClicked();
    } else {
      um().FacebookButtonClicked();
    }
    // The sign-out takes effect some frames after the click.
    EXPECT_TRUE(StepUntil([&] { return !um().user; }));
    EXPECT_TRUE(um().IsUserGuest());
  }
  // An empty result means a row that belongs to no account, as for a guest; "<no row>" keeps that
  // apart from a missing row.
  std::string StoredUid() {
    for (const auto& row : platform::SelectRows<lumevard::LocalUserDB>(*um().autoDB, "from User"))
      return um().DecryptString(row.u);
    return "<no row>";
  }

  // The dialog is declared before the client because the client holds a pointer to it; members are
  // destroyed in reverse, so the dialog outlives it.
  ScriptedDialog dialog;
  std::unique_ptr<platform::Cloud> cloud;
  std::unique_ptr<GameRun> run;
};

// The password follows from the address, so Existing with the same address signs in to an account
// made here. The last flag asks for a new account.
AccountEntry NewAccount(const std::string& email, const std::string& name = "Ada") { return {email, "pw-" + email, name, true}; }
AccountEntry Existing(const std::string& email) { return {email, "pw-" + email, "", false}; }

// Store and Stored are made public because the roads' lambdas are no members and reach the fixture
// through a reference.
class SignInRoads : public profile_testing::CloudProfileTest {
 public:
  using CloudProfileTest::Store;
  using CloudProfileTest::Stored;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(service.port()); }
  // An account made on another device, as its own player would.
  std::string MakeAccount(const std::string& email) {
    testing_support::TempDir elsewhere;
    platform::Cloud other(platform::CloudOptions{Url(), "", elsewhere.path(), {}});
    std::string uid;
    other.googleSignIn().Configure({"web", true, true, false});
    // Two answers are nested: the provider's gives an ID token, and the auth service turns that
    // into the user id. Only the inner one fills uid, which the wait below looks for.
    other.googleSignIn().SignIn(email, "pw-" + email, "Bea", [&](const platform::GoogleSignInAnswer& google) {
      other.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                        [&](const platform::SignInAnswer& answer) { uid = answer.user.userId; });
    });
    // No game run steps frames for this client, so the queue of callbacks is drained directly.
    EXPECT_TRUE(cloud_testing::DrainUntil([&] { return !uid.empty(); }));
    return uid;
  }
  // Fails unless some complaint contains the text, then empties the whole list, not just the
  // matching line.
  void Forgive(const std::string& expected) {
    std::lock_guard lock(logMutex);
    bool found = false;
    for (const std::string& line : complaints) found = found || line.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << "no complaint about: " << expected;
    complaints.clear();
  }
};

// The fields are used in another order than they stand: typed runs first, while no device exists
// yet, then before, the sign-in, and after.
struct Road {
  const char* what;
  std::function<void(SignInRoads&, Device&)> before;  // as the player got there
  int provider;
  // What the player types, one entry per try (none closes the dialog); other players' accounts
  // are made here, on their own devices.
  std::function<std::vector<std::optional<AccountEntry>>(SignInRoads&)> typed;
  std::vector<bool> answers;  // what the waiting popup hears
  std::function<void(SignInRoads&, Device&)> after;
};

TEST_F(SignInRoads, EveryRoadEndsOnceWithTheLocalRecordAndTheCloudInStep) {
  const Road roads[] = {
      {"a guest without progress and a new account: the account changes after the credential's answer",
       [](SignInRoads&, Device&) {}, 2, [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {NewAccount("r1@example.org")}; },
       {true},
       [](SignInRoads& t, Device& d) {
         const std::string uid = d.um().user->userId;
         EXPECT_EQ(d.um().GetUserType(), 2);
         EXPECT_EQ(d.StoredUid(), uid);  // the next start knows the progress for the account's own
         EXPECT_EQ(t.Stored("Users/" + uid), Plain({{"n", "Ada"}, {"e", "r1@example.org"}, {"lc", "0,0"}, {"j", 3}}));
       }},
      {"a guest with progress and a new account: all of it goes up and onto both boards",
       [](SignInRoads&, Device& d) {
         // Indexes 0 and 1 are completed here, which moves the linear index to 2 and makes the
         // uploaded level count "2,0".
         d.um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.3456f);
         d.um().SaveLevelData(kChallenge, Level("L005", 0), 1, 30, 40.f);
         d.um().RateChanged("L005");
         d.um().IncreaseJokerAmount(1);
       },
       1, [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {NewAccount("r2@example.org", "Cem")}; }, {true},
       [](SignInRoads& t, Device& d) {
         const std::string uid = d.um().user->userId;
         EXPECT_EQ(d.um().GetUserType(), 1);
         const nlohmann::json record = t.Stored("Users/" + uid);
         EXPECT_EQ(record["lc"], "2,0");
         // Three jokers of a first run and the one added above.
         EXPECT_EQ(record["j"], 4);
         // 12.3456 seconds are 12345.6 milliseconds, rounded to 12346.
         EXPECT_EQ(record["Levels"]["L004"], Plain({{"lt", 0}, {"m", 17}, {"t", 12346}}));
         EXPECT_EQ(record["Rates"], Plain({{"L005", true}}));
         EXPECT_EQ(t.Stored("Leaderboards/L004/m"), Plain(CloudValue::array({{{"id", uid}, {"n", "Cem"}, {"m", 17}}})));
         EXPECT_EQ(t.Stored("Leaderboards/L005/t"), Plain(CloudValue::array({{{"id", uid}, {"n", "Cem"}, {"t", 40000}}})));
       }},
      {"the same account again: what the guest did since is merged into its record",
       [](SignInRoads&, Device& d) {
         d.um().SaveLevelData(kChallenge, Level("L014", 0), 0, 17, 12.f);
         EXPECT_EQ(d.SignIn(2, {NewAccount("r3@example.org")}), std::vector<bool>{true});
         EXPECT_TRUE(d.Settle());
         d.SignOut();
         // Played as a guest after the sign-out: 10 moves and 9 seconds beat the uploaded 17 and
         // 12, so the merge has to take both.
         d.um().SaveLevelData(kChallenge, Level("L014", 0), 0, 10, 9.f);
         d.um().SaveLevelData(kChallenge, Level("L015", 0), 1, 22, 30.f);
       },
       2, [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {Existing("r3@example.org")}; }, {true},
       [](SignInRoads& t, Device& d) {
         const std::string uid = d.um().user->userId;
         // One entry for this account: its 10 moves replace the earlier 17 and do not stand beside
         // them.
         const CloudValue best = CloudValue::array({{{"id", uid}, {"n", "Ada"}, {"m", 10}}});
         // The board hears of the merged result after the record was written, so it is polled
         // until it matches.
         ASSERT_TRUE(d.StepUntil([&] { return t.Stored("Leaderboards/L014/m") == Plain(best); }));
         const nlohmann::json record = t.Stored("Users/" + uid);
         EXPECT_EQ(record["lc"], "2,0");
         EXPECT_EQ(record["Levels"]["L014"], Plain({{"lt", 0}, {"m", 10}, {"t", 9000}}));
         EXPECT_EQ(record["Levels"]["L015"], Plain({{"lt", 0}, {"m", 22}, {"t", 30000}}));
         // The second result for L014 updates its row; a duplicate would make this 3.
         EXPECT_EQ(d.um().autoDB->Count("from LevelInfo"), 2);
       }},
      {"another account with a record replaces the device's progress; explore likes and themes stay",
       [](SignInRoads&, Device& d) {
         d.um().ExploreRateChanged(false, "77");
         d.um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.f);
         // This sign-in makes the progress the first account's. It stays so after the sign-out,
         // and therefore the next account does not inherit it.
         EXPECT_EQ(d.SignIn(2, {NewAccount("r4b@example.org")}), std::vector<bool>{true});
         d.SignOut();
       },
       2,
       [](SignInRoads& t) -> std::vector<std::optional<AccountEntry>> {
         const std::string other = t.MakeAccount("r4a@example.org");
         // The level count "5,1" and the single joker differ from a fresh profile's values, so the
         // checks can tell a record taken over from a new start.
         t.Store("Users/" + other, {{"n", "Bea"}, {"lc", "5,1"}, {"j", 1}, {"Levels", {{"L009", {{"lt", 0}, {"m", 8}, {"t", 9000}}}}}});
         return {Existing("r4a@example.org")};
       },
       {true},
       [](SignInRoads&, Device& d) {
         EXPECT_EQ(d.StoredUid(), d.um().user->userId);
         EXPECT_EQ(d.um().GetUserJokerAmount(), 1);
         EXPECT_EQ(d.um().GetLinearUnlockedIndex(), 5);
         EXPECT_EQ(d.um().GetLevelInfo("L004"), nullptr);
         ASSERT_NE(d.um().GetLevelInfo("L009"), nullptr);
         // L009 from the record is the one row left; L004 went with the first account's progress.
         EXPECT_EQ(d.um().autoDB->Count("from LevelInfo"), 1);
         EXPECT_EQ(d.um().autoDB->Count("from ExploreLevelRate"), 1);
         // The tutorial flags follow the record: "5,1" has both indexes above 0, while the fresh
         // account of the next road stands at 0 and has its linear tutorial still to do.
         EXPECT_TRUE(d.um().isLinearTutorialDone);
         EXPECT_TRUE(d.um().isDiagonalTutorialDone);
       }},
      {"another account without a record starts afresh with 3 jokers",
       [](SignInRoads&, Device& d) {
         d.um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.f);
         EXPECT_EQ(d.SignIn(2, {NewAccount("r5b@example.org")}), std::vector<bool>{true});
         d.SignOut();
       },
       1, [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {NewAccount("r5c@example.org", "Dan")}; }, {true},
       [](SignInRoads& t, Device& d) {
         const std::string uid = d.um().user->userId;
         EXPECT_EQ(d.StoredUid(), uid);
         EXPECT_EQ(d.um().GetUserJokerAmount(), 3);
         EXPECT_EQ(d.um().GetLinearUnlockedIndex(), 0);
         EXPECT_EQ(d.um().autoDB->Count("from LevelInfo"), 0);
         EXPECT_FALSE(d.um().isLinearTutorialDone);
         // No Levels child: the L004 result was the first account's and is not uploaded for this
         // one.
         EXPECT_EQ(t.Stored("Users/" + uid), Plain({{"n", "Dan"}, {"e", "r5c@example.org"}, {"lc", "0,0"}, {"j", 3}}));
       }},
      {"a wrong password: the dialog says so, and closing it ends the sign-in", [](SignInRoads&, Device&) {}, 2,
       [](SignInRoads& t) -> std::vector<std::optional<AccountEntry>> {
         t.MakeAccount("r6@example.org");
         // The second try closes the dialog. The wrong password alone brings no answer to the
         // popup; the single false comes from the closing.
         return {AccountEntry{"r6@example.org", "guess", "", false}, std::nullopt};
       },
       {false},
       [](SignInRoads&, Device& d) {
         EXPECT_EQ(d.dialog.problems, std::vector<AccountProblem>{AccountProblem::WRONG_PASSWORD});
         EXPECT_TRUE(d.um().IsUserGuest());
         EXPECT_EQ(d.StoredUid(), "");
       }},
      {"an account made twice: the dialog says it exists", [](SignInRoads&, Device&) {}, 2,
       [](SignInRoads& t) -> std::vector<std::optional<AccountEntry>> {
         t.MakeAccount("r7@example.org");
         // The password typed is the right one for this account, so the try fails only because it
         // asks for a new one.
         return {NewAccount("r7@example.org"), std::nullopt};
       },
       {false},
       [](SignInRoads&, Device& d) {
         EXPECT_EQ(d.dialog.problems, std::vector<AccountProblem>{AccountProblem::ACCOUNT_EXISTS});
         EXPECT_TRUE(d.um().IsUserGuest());
       }},
      {"the player closes the dialog", [](SignInRoads&, Device&) {}, 2,
       [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {std::nullopt}; }, {false},
       [](SignInRoads&, Device& d) {
         EXPECT_TRUE(d.um().IsUserGuest());
         EXPECT_FALSE(d.um().user);
       }},
      {"the first record's upload is refused: the popup hears it, the account id stays",
       [](SignInRoads&, Device& d) { d.um().SaveLevelData(kChallenge, Level("L.1", 0), 0, 17, 12.f); }, 2,
       [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {NewAccount("r9@example.org")}; }, {false},
       [](SignInRoads& t, Device& d) {
         // The upload holds the level id "L.1", and a dot is not allowed in a key of the cloud
         // database.
         t.Forgive("first record was not written");
         // The popup hears false although the user is signed in: the answer speaks of the record,
         // not of the account.
         EXPECT_EQ(d.StoredUid(), d.um().user->userId);
         EXPECT_EQ(d.um().GetUserJokerAmount(), 3);
       }},
      {"the account change before the credential's answer", [](SignInRoads&, Device& d) {
         // Passes the change of state on at once, so the profile can hear of it before the
         // credential is answered, the reverse of the first road.
         d.cloud->auth().onStateChanged.Subscribe([&d] { d.um().AuthStateChanged(); });
       },
       2, [](SignInRoads&) -> std::vector<std::optional<AccountEntry>> { return {NewAccount("r10@example.org")}; }, {true},
       [](SignInRoads& t, Device& d) {
         EXPECT_EQ(t.Stored("Users/" + d.um().user->userId + "/lc"), "0,0");
       }},
  };
  run.reset();  // each road plays on a device of its own
  int row = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const std::vector<std::optional<AccountEntry>> typed = road.typed(*this);  // accounts made elsewhere first
    Device device(dir / ("device" + std::to_string(++row)), Url());
    road.before(*this, device);
    // Comparing whole lists also checks that the popup was answered exactly once.
    EXPECT_EQ(device.SignIn(road.provider, typed), road.answers);
    // Overlay and dialog must be gone however the road ended, also after a refusal or a cancelled
    // try.
    EXPECT_FALSE(device.run->busyOverlay->activeSelf());
    EXPECT_FALSE(device.dialog.open);
    // The checks read the cloud, so the writes must have landed first; a failure here ends the
    // test with the remaining roads unplayed.
    ASSERT_TRUE(device.Settle());
    road.after(*this, device);
  }
}

}  // namespace

namespace {

TEST_F(SignInRoads, AnAccountWhoseRecordCannotBeReadEndsTheSignInAsFailedAndKeepsTheGuestsProgress) {
  run.reset();
  Device device(dir / "device", Url());
  device.um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.f);
  // The service goes away between the sign-in and the read of the account's record.
  device.cloud->auth().onStateChanged.Subscribe([this] { service.Stop(); });
  EXPECT_EQ(device.SignIn(2, {NewAccount("gone@example.org")}), std::vector<bool>{false});
  EXPECT_FALSE(device.run->busyOverlay->activeSelf());
  // Unlike after a refused upload, the account id is not stored here: the record was not read, so
  // the progress stays the guest's.
  EXPECT_EQ(device.StoredUid(), "");
  EXPECT_NE(device.um().GetLevelInfo("L004"), nullptr);
  Forgive("could not be read");
}

}  // namespace

namespace {

TEST_F(SignInRoads, ThePlayerStaysSignedInAcrossAStartAndTheRecordIsMergedNotReplaced) {
  run.reset();
  std::string uid;
  {
    // The block closes this device before the next one opens the same folder.
    Device yesterday(dir / "device", Url());
    yesterday.um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.f);
    EXPECT_EQ(yesterday.SignIn(1, {NewAccount("back@example.org")}), std::vector<bool>{true});
    ASSERT_TRUE(yesterday.Settle());
    uid = yesterday.um().user->userId;
  }
  // Played on elsewhere meanwhile: the cloud knows a better time and one more level.
  Store("Users/" + uid + "/Levels/L004/t", 8000);
  Store("Users/" + uid + "/Levels/L005", {{"lt", 0}, {"m", 30}, {"t", 50000}});
  Store("Users/" + uid + "/lc", "2,0");

  Device today(dir / "device", Url());
  // Nobody signs in here: the user is already there when the device has started.
  ASSERT_TRUE(today.um().user);
  EXPECT_EQ(today.um().user->userId, uid);
  EXPECT_EQ(today.um().GetUserType(), 1);
  // L005 exists only in the cloud, so its arrival shows that the record was read and merged.
  ASSERT_TRUE(today.StepUntil([&] { return today.um().GetLevelInfo("L005") != nullptr; }));
  // Moves and time are merged separately: the 17 moves stay, and the cloud's time replaces the
  // slower 12 seconds.
  EXPECT_EQ(today.um().GetLevelInfo("L004")->moveCount, 17);
  // Despite its name the field holds seconds: 8000 cloud milliseconds become 8.
  EXPECT_EQ(today.um().GetLevelInfo("L004")->timeInMilliseconds, 8.f);
  EXPECT_EQ(today.um().GetLinearUnlockedIndex(), 2);
  EXPECT_EQ(today.um().autoDB->Count("from LevelInfo"), 2);
  EXPECT_EQ(today.StoredUid(), uid);
  EXPECT_TRUE(today.Settle());  // the merge's offers to the boards are not cut off by the close
}

}  // namespace
