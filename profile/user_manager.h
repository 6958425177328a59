#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/custom_game_data.h"
#include "board/game_data.h"
#include "board/weekly_game_data.h"
#include "engine/assets_path.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/cloud/database.h"
#include "platform/cloud/facebook_login.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/local_database.h"
#include "presentation/profile_services.h"
#include "profile/local_user_rows.h"
#include "profile/record_merge.h"
#include "profile/sign_in_listener.h"
#include "profile/user_data.h"
#include "profile/value_scrambler.h"

namespace engine {
class Object;
}

namespace lumevard {

// The player's profile: the record in memory, in the local store and in the cloud. A component of
// the manager object and the game's one `UserManager`: a second one destroys its own object when
// it is created. Its methods are spread over files by concern (user_manager_<concern>.cpp). It
// answers the widgets' and settings' ProfileServices.
class UserManager : public engine::Behaviour, public ProfileServices {
 public:
  using LocalUserDB = lumevard::LocalUserDB;
  using LocalUserLevelInfo = lumevard::LocalUserLevelInfo;
  using LocalUserLevelRate = lumevard::LocalUserLevelRate;
  using LocalUserThemeInfo = lumevard::LocalUserThemeInfo;
  using LocalUserFavoriteShape = lumevard::LocalUserFavoriteShape;
  using LocalUserExploreLevelRate = lumevard::LocalUserExploreLevelRate;

  // Leaderboard rows as the screens show them.
  struct MoveLeaderboardElement {
    std::string id;  // the account id, so the screen can mark the player's own row
    std::string name;
    std::int64_t moveValue = 0;
  };
  struct TimeLeaderboardElement {
    std::string id;
    std::string name;
    float timeValue = 0;  // seconds
  };
  // A board's rows, best first, and the signed-in account id ("" for a guest); called once, on
  // the main thread.
  using MoveLeaderboardResponse =
      std::function<void(const std::vector<MoveLeaderboardElement>& moveList, const std::string& uid)>;
  using TimeLeaderboardResponse =
      std::function<void(const std::vector<TimeLeaderboardElement>& timeList, const std::string& uid)>;

  // A record started on the device, on its first run or for another account, holds this many.
  static constexpr int kFreshRecordJokers = 3;

  // The game's own id on the device; the device identifier is derived from it.
  static constexpr std::string_view kAppId = "com.sovanteel.lumevard";

  // The local store lives in `dataFolder`.
  explicit UserManager(std::filesystem::path dataFolder);

  // The first UserManager, while it lives.
  static UserManager* Instance() { return instance_; }

  // Set in the scene.
  engine::Object* socialLoadingObj = nullptr;  // the full-screen busy overlay

  bool isLinearTutorialDone = false;
  bool isDiagonalTutorialDone = false;
  bool isPlaymodeAsked = false;
  // The hand-shake with the game screen: false while the newest save asked for is not taken in.
  bool levelSaved = false;
  UserData userData;
  std::optional<platform::User> user;  // none for a guest
  std::vector<std::string> ownedThemes;
  bool userDataTaken = false;
  // Raised once the record is taken at start, before the cloud's copy is read: the level lists
  // are built from it.
  engine::Event<> onUserDataTaken;
  std::atomic<bool> threadCompleted = false;  // set by the merge worker, polled every frame
  bool showJokerMiniPopup = false;
  bool showLeaderboardMiniPopup = false;
  bool exploreAddToFavoritesMiniPopup = false;
  std::map<std::string, std::shared_ptr<CustomGameData>> globalPlayedLevelList;
  std::map<std::string, std::shared_ptr<CustomGameData>> globalNotPlayedBackupList;
  std::string dvcID;  // the device identifier: the scrambler's key, never stored
  std::unique_ptr<platform::LocalDatabase> autoDB;

  // Start-up.
  void IsAllInfoTaken();  // hides the busy overlay once the record is loaded
  bool GetAllInfoTaken() const { return userDataTaken; }
  void SetUserDataTaken();
  bool IsTutorialDone(bool isLinear) const { return isLinear ? isLinearTutorialDone : isDiagonalTutorialDone; }
  static std::string GetDeviceId();

  // One-time hints; each setter stores its key ("jmp", "lmp", "afmp") whatever `val` is.
  bool ShowJokerMiniPopup() const { return showJokerMiniPopup; }
  bool ShowLeaderboardMiniPopup() const { return showLeaderboardMiniPopup; }
  bool ShowExploreAddToFavoritesMiniPopup() const { return exploreAddToFavoritesMiniPopup; }
  void SetShowJokerMiniPopup(bool val);
  void SetShowLeaderboardMiniPopup(bool val);
  void SetExploreAddToFavoritesMiniPopup(bool val);

  // Stored values, scrambled with the device identifier (see ValueScrambler).
  std::string EncryptContent(std::span<const std::uint8_t> byteData) const;
  std::vector<std::uint8_t> DecryptContent(std::string_view val) const;
  bool CanScramble() const override { return !dvcID.empty(); }
  std::string EncryptString(std::string_view val) const override;
  std::string DecryptString(std::string_view val) const override;
  std::string EncryptInt(std::int32_t val) const;
  std::int32_t DecryptInt(std::string_view val, std::int32_t min, std::int32_t max, std::int32_t preferred) const;
  std::string EncryptLong(std::int64_t val) const;
  std::int64_t DecryptLong(std::string_view val, std::int64_t min, std::int64_t max, std::int64_t preferred) const;
  std::string EncryptFloat(float val) const;
  float DecryptFloat(std::string_view val, float min, float max, float preferred) const;
  std::string EncryptBool(bool val) const;
  bool DecryptBool(std::string_view val) const;

  // Owned themes.
  bool DoesUserHaveTheme(std::string_view themeId) const override;
  bool OwnsAnyTheme() const override { return !ownedThemes.empty(); }
  void AddToThemeList(std::string_view themeId);
  const std::vector<std::string>& GetUserOwnedThemes() const { return ownedThemes; }
  // Keeps the owned themes in the local store's "ThemeInfo" row.
  void UpdateLocalThemeInfo();

  // Remote settings: "GlobalSettings" in the cloud, read once at start for every player; until
  // the answer comes, and wherever it says nothing usable, these defaults hold. Values out of a
  // sane range are brought into it, with a log line.
  void GetSettings();
  int themeRequestCap = 10;  // every this-many-th theme request offers a theme
  int myLevelsCap = 20;      // most published puzzles a player keeps
  int favoritesCap = 20;
  int exploreRequestAmount = 5;  // published puzzles fetched by one explore request
  int playmodeAskFactor = 10;    // the unlocked index from which the play-mode question is asked
  int rateAskFactor = 30;        // kept for the makers; nothing asks it yet
  int GetPlaymodeAskFactor() const { return playmodeAskFactor; }

  // Advertisement pacing: points add up towards an interstitial, due at `adsCap`, and a timer
  // makes one due after `adsSeconds` of the game's time.
  int adsCap = 15;
  int adsLevelOpenFactor = 1;
  int adsRestartFactor = 2;
  int adsLevelCompleteFactor = 3;
  int adsSeconds = 180;
  int adsNewShapeFactor = 3;
  int firstNoAdsCap = 5;  // no interstitial after a pack's levels up to this index
  int currentAdPoints = 0;
  bool adsWillShow = false;
  bool adsWillShowByTimer = false;
  // A return from the game screen to a list of levels or puzzles.
  void AddLevelOpenPoint();
  void AddRestartPoint();
  void AddLevelCompletePoint();
  void AddNewShapePoint();  // a new puzzle asked for on the explore screen
  // (Re)starts the one timer routine; it runs on scaled time, so it stands still under an advert.
  void StartAdsTimer();
  engine::Routine AdsTimer();
  bool IsAdsTimerRunning() const { return IsRoutineRunning(adsTimerCoroutine_); }
  // The player is never shown an interstitial: the points and the timer still count.
  bool WillAdsShow() const { return false; }
  // An interstitial has been shown: the points and the timer start again.
  void AdShowed();
  int GetFirstNoAdsCap() const { return firstNoAdsCap; }

  // Sign-in and the cloud record.
  platform::Auth* auth = nullptr;  // none when the game runs without a cloud
  SignInListener* levelMan = nullptr;  // waits for the sign-in started from one of its popups
  platform::GoogleSignInConfiguration configuration;
  // The web client id given to the Google sign-in, a setting of the game ("googleWebClientId").
  std::string webClientId = ReadGameSettingText(engine::AssetsFolder(), "googleWebClientId");
  // The popups' sign-in: 1 Facebook, 2 Google; `_levelMan` hears how it ended.
  void SignInFromLevelPopup(SignInListener* _levelMan, int _userTypeIndex);
  void SignInFromWeeklyPopup(SignInListener* _levelMan, int _userTypeIndex);
  void SignInFromMyLevelsPopup(SignInListener* _levelMan, int _userTypeIndex);
  void FacebookAuthCallback(const platform::FacebookLoginAnswer& result);
  void SignInWithCredentialOnFacebook(const std::string& accessToken);
  void GooglePlusSignIn();
  // After every change of the signed-in account.
  void AuthStateChanged();
  // The answer to the start-up read of Users/<uid>: only an existing record counts.
  void StartupCloudReadAnswered(const std::string& uid, const platform::SnapshotAnswer& answer);
  // An existing record of the signed-in account: merged with the local one when it is the same
  // account's, else it replaces the local one.
  void CheckUserData(const platform::DataSnapshot& snapshot);
  // `localCleared`: the local store was just emptied for this account, and the cloud record
  // becomes the player's; otherwise the two are merged on a worker of their own.
  void SetUserDataFromCloud(const platform::DataSnapshot& _snap, bool localCleared);

  // Level results. SaveLevelData unlocks the pack's next level, keeps the best challenge result in
  // memory and in the local store and, for a signed-in player, in the cloud record and on the
  // level's boards; `levelSaved` is true when it returns. `level` counts within the pack.
  void SaveLevelData(int playmode, const GameData& gameData, int level, int move, float time);
  // The week's result, counted while the week runs by the cloud's clock; the save is answered
  // once it is stored or dropped.
  void SaveWeeklyLevelData(float _time);

  // Saves are numbered, so that the answer to an older one cannot release the wait for a newer:
  // StartLevelSave clears `levelSaved` and gives the new save's number, LevelSaveAnswered takes
  // an answer in, and IsLevelSaved tells whether save `generation` (or a newer one) is in.
  int StartLevelSave();
  void LevelSaveAnswered(int generation);
  bool IsLevelSaved(int generation) const { return savedGeneration_ >= generation; }

  // Queries of the record.
  const UserData::LevelInfo* GetLevelInfo(const std::string& levelId) const;  // null when none
  bool IsLevelUnlocked(int _index, int _orientation) const;
  int GetLinearUnlockedIndex() const { return userData.linearUnlocked; }
  int GetDiagonalUnlockedIndex() const { return userData.diagonalUnlocked; }
  bool IsLevelLiked(const std::string& levelId) const;
  bool IsUserGuest() const { return userData.userType == UserType::GUEST; }
  int GetUserType() const override { return static_cast<int>(userData.userType); }
  int GetUserJokerAmount() const { return userData.jokerAmount; }

  // Jokers: one spent by a swap, never below 0 (the new count is returned); `amount` earned by a
  // rewarded video, shown on the game screen at once.
  int DecreaseJokerAmount();
  void IncreaseJokerAmount(int amount);
  // Likes toggle: of a built-in level, of the week's puzzle, of a published puzzle (the one
  // selected on the explore screen, or the favourite `customId`).
  void RateChanged(const std::string& _levelId);
  void WeeklyRateChanged();
  void ExploreRateChanged(bool isExplore, const std::string& customId);

  // Level leaderboards: Leaderboards/<levelId>/m (fewest moves) and /t (best times). An offer
  // enters a board when it is good enough, and never makes the player's own entry worse.
  void UpdateMoveLeaderboard(int move, const std::string& levelId);
  void UpdateTimeLeaderboard(float time, const std::string& levelId);
  // The best entries of a board; a read that fails or is cancelled answers an empty list.
  void GetMoveLeaderboard(const std::string& levelId, MoveLeaderboardResponse responseMethod);
  void GetTimeLeaderboard(const std::string& levelId, TimeLeaderboardResponse responseMethod);

  // The settings screen's sign-in buttons: sign in with that provider, or out of it.
  void FacebookButtonClicked() override;
  void GooglePlusButtonClicked() override;
  void MarkPlaymodeAsked(bool asked) override { isPlaymodeAsked = asked; }

  // The weekly challenge, for signed-in players: a guest's requests get no answer, and a
  // guest's save is answered at once.
  struct LastWeekWinner {
    std::string userId;
    std::string name;
    float timeValue = 0;  // seconds
    std::string reward;   // the prize theme's id
  };
  // The running week (none when none was found) and the cloud's time it was found at (0 then).
  using WeeklyShapeResponse = std::function<void(std::shared_ptr<WeeklyGameData> weeklyGameData, std::int64_t currentServerTime)>;
  using ServerTimeResponse = std::function<void(std::int64_t currentServerTime, bool isSuccess)>;
  using LastWeekWinnerResponse = std::function<void(const std::optional<LastWeekWinner>& winner, const std::string& weekId)>;
  std::int64_t svTime = 0;  // the cloud's time last learned, ms since 1970-01-01 UTC; 0 before
  std::optional<LastWeekWinner> lastWeekWinner;
  // The newest weekly save came after its week had ended by the cloud's clock: not counted.
  bool weeklyResultLate = false;
  // A winner popup to prepare: the prize theme's id and the won week's id.
  engine::Event<std::string, std::string> onWinnerPopup;
  std::int64_t GetServerTime() const { return svTime; }
  // The cloud's time now: the last learned one carried on by the device's steady clock, which
  // neither drifts with frames nor stands still while an advert covers the screen; 0 before any.
  std::int64_t ServerTimeNow() const;
  void UpdateServerTime(ServerTimeResponse _response);
  void GetWeeklyShape(WeeklyShapeResponse _response);
  // The player's best of the running week; null when none.
  const UserData::LevelInfo* GetWeeklyLevelInfo() const;
  void GetWeeklyTimeLeaderboard(TimeLeaderboardResponse responseMethod);
  void GetLastWeekWinner(LastWeekWinnerResponse _response);
  // Looks up last week's leader and hands the prize to the player when it is theirs.
  void CheckWonAnyPrize();
  void WonAnyPrizeResponse(const std::optional<LastWeekWinner>& _lastWeekWinner, const std::string& weekId);

  // The links the settings screen opens: the game's page in the store, and the maker's web page,
  // which is a setting of the game ("sovanteelUri" in the shipped game_settings.json).
  static constexpr std::string_view kStoreUri = "market://details?id=com.sovanteel.lumevard";
  std::string storeUri = std::string(kStoreUri);
  std::string sovanteelUri = ReadSovanteelUri(engine::AssetsFolder());
  const std::string& GetStoreUri() const override { return storeUri; }
  const std::string& GetSovanteelUri() const override { return sovanteelUri; }
  // The maker's page as the game's settings in `assetsFolder` give it; empty, with a log line,
  // when they are missing or give none.
  static std::string ReadSovanteelUri(const std::filesystem::path& assetsFolder);
  // A text of the game's settings; empty, with a log line, when there is none.
  static std::string ReadGameSettingText(const std::filesystem::path& assetsFolder, const std::string& key);

  // Published puzzles, for signed-in players: a guest's requests return at once, write nothing
  // and get no answer. The My Levels list is `userData.customGameDataList`: from the first fetch
  // on, entry 0 is the create card's placeholder and the player's puzzles follow, newest first.
  // The list placeholder first, or null when the read failed.
  using UserShapesResponse = std::function<void(std::vector<std::shared_ptr<CustomGameData>>* customGameDataList)>;
  using SuccessResponse = std::function<void(bool isSuccess)>;
  void PublishNewCustomShape(SuccessResponse _response, std::shared_ptr<GameData> gd);
  void GetUserShapes(UserShapesResponse _response);
  // Removes both entries of the puzzle; the My Levels list is left to the screen.
  void DeleteCustomShape(std::shared_ptr<CustomGameData> customGameData, SuccessResponse _response);
  bool DoesUserHaveShapes() const { return userData.customGameDataList.size() > 1; }
  std::vector<std::shared_ptr<CustomGameData>>* GetCustomShapes();  // null when empty
  std::shared_ptr<GameData> GetMyLevelShape(int _index) const;  // null out of range
  int GetMyLevelsCapSize() const { return myLevelsCap; }
  int GetCustomGameDataCount() const;  // placeholder included; -1 before the first fetch
  bool MyLevelsHasEnoughSpace() const;
  void SetCustomGameDataList(std::vector<std::shared_ptr<CustomGameData>> _list) { userData.customGameDataList = std::move(_list); }
  void AddToCustomGameData(std::shared_ptr<CustomGameData> _c);
  // A new create placeholder: an empty level without lines.
  static std::shared_ptr<CustomGameData> CreatePlaceholder();

  // Explore, favourites, likes and play counts; guests take part too. The explore answer is the
  // selected puzzle with its counts, or null with `nothingNew` telling whether the published
  // puzzles hold nothing to serve now (asking again soon would not help).
  using ExploreShapeResponse = std::function<void(std::shared_ptr<CustomGameData> _customGameData, bool nothingNew)>;
  using FavoriteAndRateResponse = std::function<void(const std::vector<UserData::FavoriteShape>* favoritesList,
                                                     const std::map<std::string, bool>* exploreRateDict)>;
  using FavoriteDetailsResponse = std::function<void(const std::map<std::string, UserData::FavoriteShapeDetail>* favoriteDetails,
                                                     const std::vector<UserData::FavoriteShape>* favoriteList)>;
  void GetExploreShape(ExploreShapeResponse _response);
  void GetSelectedShapeStats(ExploreShapeResponse _response);
  std::string GetSelectedShapeLevelID() const { return selectedGameDataGlobal ? selectedGameDataGlobal->levelId : ""; }
  void IncreasePlayCount();
  void ExploreLikeClicked(bool isLiked);
  void FavoritesLikeClicked(bool isLiked, const UserData::FavoriteShape& fvShape);
  void GetFavoriteAndRateList(FavoriteAndRateResponse _response);
  // Adding a puzzle already listed changes nothing.
  void AddShapeToFavorites(bool isAdding);
  void DeleteFavoriteShape(const UserData::FavoriteShape& favoriteShape, FavoriteDetailsResponse _response);
  void GetFavoriteDetails(FavoriteDetailsResponse _response);
  const std::vector<UserData::FavoriteShape>& GetUserFavoriteShapeList() const { return userData.favoriteShapesList; }
  int GetFavoritesCapSize() const { return favoritesCap; }
  bool IsShapeFavorite(const std::string& shapeId) const;
  int takenFavoriteSnapshotCount = 0;
  int emptyFavoriteSnapshotCount = 0;
  int failedFavoriteSnapshotCount = 0;

  // What the game screen plays besides the built-in levels: the week's puzzle as the last weekly
  // answer left it (none before the first answer).
  std::shared_ptr<WeeklyGameData> weeklyGameData;
  std::shared_ptr<WeeklyGameData> GetWeeklyGameData() const { return weeklyGameData; }
  // The published shape selected on the explore screen, and its level; none when none is.
  std::shared_ptr<CustomGameData> selectedGameDataGlobal;
  std::shared_ptr<GameData> GetSelectedExploreShapeData() const {
    return selectedGameDataGlobal ? selectedGameDataGlobal->gameData : nullptr;
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The advertisement wrapper's news: a joker for a watched video, the pacing after an interstitial.
  void FollowAdvertisements();
  void StopFollowingAdvertisements();
  engine::Event<>::Token rewardToken_ = 0;
  engine::Event<>::Token interstitialToken_ = 0;
  void LoadLocalRecord();
  // The answer to the read of "GlobalSettings".
  void SettingsAnswered(const platform::SnapshotAnswer& answer);
  void AddAdPoints(int points);
  engine::RoutineHandle adsTimerCoroutine_{};
  // Sign-in services.
  void PrepareSignInServices();
  void ReleaseSignInServices();
  void FBInit();
  std::optional<platform::User> CurrentAuthUser() const;
  void ReportUserType() const;
  void ShowUserType();
  void ReadCloudRecordAtStart();
  void ShowBusyOverlay();
  void ProviderButtonClicked(UserType provider);
  void StartSignIn(UserType provider);
  // Both packs' unlocked indexes; a pack opened beyond its first level has its tutorial done.
  void SetUnlockedIndexes(int linear, int diagonal);
  void CredentialAccepted(const platform::User& account);
  // The end of every sign-in road, once: the waiting popup hears it and the overlay goes.
  void EndSignIn(bool isSuccess);
  void ProfileReadAnswered(const std::string& uid, const platform::SnapshotAnswer& answer);
  void UploadFirstRecord(const std::string& uid);
  // The local progress of another account goes: the record starts afresh for `account`, and the
  // local rows of the tables named go (the owned themes always stay).
  void StartFreshRecord(const platform::User& account, bool dropExploreLikes);
  // Merge: the worker over copies, and its result applied on the main thread.
  void StartMergeWorker();
  void ApplyFinishedMerge();
  void JoinMergeWorker();
  void TakeCloudRecord(const CloudRecord& cloud);
  // Local rows, written inside a transaction of the caller's: false when a write failed.
  bool WriteUserRow();
  bool WriteLevelRow(const UserData::LevelInfo& info);  // replaced, or added when missing
  bool WriteLikeRow(const std::string& levelId);
  void StoreUserRow();
  // The ids of every theme preset, in preset order.
  std::vector<std::string> ThemePresetIds() const;

  // Only a signed-in player writes to the cloud.
  bool IsSignedIn() const { return userData.userType != UserType::GUEST && user.has_value(); }
  // The cloud's tree; null when the game runs without a cloud.
  static platform::Database* CloudDatabase();
  // An answer that does nothing once this profile is gone.
  template <class Answer>
  std::function<void(const Answer&)> WhileAlive(std::function<void(UserManager&, const Answer&)> then) {
    return [alive = std::weak_ptr<UserManager*>(self_), then = std::move(then)](const Answer& answer) {
      if (const auto self = alive.lock()) then(**self, answer);
    };
  }
  // Jokers and likes.
  void SetJokerAmount(int amount);
  template <class RateRow>
  bool ToggleLike(std::map<std::string, bool>& likes, const std::string& id, bool storeLike);
  void WriteCloudLike(const std::string& path, bool liked);
  // Published puzzles and favourites.
  void FavoriteDetailTaken(int load, FavoriteDetailsResponse _response);
  void ChangeCount(const std::string& creatorId, const std::string& shapeId, const char* countKey, int step);
  void StoreFavorite(const UserData::FavoriteShape& shape);
  void ForgetFavorite(const std::string& shapeId, bool wasListed);
  int favoriteLoad_ = 0;       // the newest details load; answers of older ones are ignored
  int favoriteLoadReads_ = 0;
  std::vector<std::string> absentFavorites_;  // the running load's favourites found deleted
  // Results.
  void StoreLevelResult(const UserData::LevelInfo* improved);
  void OfferToBoard(const std::string& levelId, const char* valueKey, std::int64_t value);
  // The best entries of the time board at `boardPath`, answered as rows.
  static void ReadTimeBoard(platform::Database* cloud, const std::string& boardPath, std::string uid,
                            TimeLeaderboardResponse responseMethod);
  // Weekly: the cloud's time (none when it could not be learned), and the save's later steps.
  void RequestServerTime(std::function<void(UserManager&, std::optional<std::int64_t>)> then);
  void TakeServerTime(std::int64_t time);
  void SendWeeklyDataToServer(float _time, const WeeklyGameData& week, int generation);
  void UpdateWeeklyTimeLeaderboard(float _time, const std::string& weekId, const std::string& rewardId, int generation);
  void GrantPrizeTheme(const std::string& themeId);
  double svTimeLearnedAt_ = 0;  // the steady clock when `svTime` was learned

  platform::FacebookLogin* facebook_ = nullptr;
  platform::GoogleSignIn* google_ = nullptr;
  engine::Event<>::Token authToken_ = 0;
  bool signInRunning_ = false;  // a road from a button or popup has not ended yet
  bool profileRoadRunning_ = false;  // an account change is reading or writing its record
  bool recordLoaded_ = false;   // the start-up load is done; state changes before it wait
  bool authChangeHeld_ = false;
  // The merge: the account it belongs to, the cloud record, and the worker's result.
  std::string mergeUid_;
  std::optional<CloudRecord> mergeCloud_;
  std::optional<CloudRecord> nextMergeCloud_;  // a record read while a merge ran: merged after it
  std::optional<MergeResult> mergeResult_;  // the worker's alone until `threadCompleted`
  bool mergeRunning_ = false;
  std::thread mergeWorker_;

  std::filesystem::path dataFolder_;
  int saveGeneration_ = 0;   // the newest save asked for
  int savedGeneration_ = 0;  // the newest save taken in
  ValueScrambler scrambler_;
  std::shared_ptr<UserManager*> self_ = std::make_shared<UserManager*>(this);

  static inline int refCount_ = 0;  // UserManagers created while the instance lives
  static inline UserManager* instance_ = nullptr;
};

}  // namespace lumevard
