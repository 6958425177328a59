#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/custom_game_data.h"
#include "engine/behaviour.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/local_database.h"
#include "profile/local_user_rows.h"
#include "profile/user_data.h"
#include "profile/value_scrambler.h"

namespace engine {
class Object;
}

namespace lumevard {

// The player's profile: the record in memory, in the local store and in the cloud. A component of
// the manager object and the game's one `UserManager`: a second one destroys its own object when
// it is created. Its methods are spread over files by concern (user_manager_<concern>.cpp).
class UserManager : public engine::Behaviour {
 public:
  using LocalUserDB = lumevard::LocalUserDB;
  using LocalUserLevelInfo = lumevard::LocalUserLevelInfo;
  using LocalUserLevelRate = lumevard::LocalUserLevelRate;
  using LocalUserThemeInfo = lumevard::LocalUserThemeInfo;
  using LocalUserFavoriteShape = lumevard::LocalUserFavoriteShape;
  using LocalUserExploreLevelRate = lumevard::LocalUserExploreLevelRate;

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
  bool levelSaved = false;
  UserData userData;
  std::optional<platform::User> user;  // none for a guest
  std::vector<std::string> ownedThemes;
  bool userDataTaken = false;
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
  std::string EncryptString(std::string_view val) const;
  std::string DecryptString(std::string_view val) const;
  std::string EncryptInt(std::int32_t val) const;
  std::int32_t DecryptInt(std::string_view val, std::int32_t min, std::int32_t max, std::int32_t preferred) const;
  std::string EncryptLong(std::int64_t val) const;
  std::int64_t DecryptLong(std::string_view val, std::int64_t min, std::int64_t max, std::int64_t preferred) const;
  std::string EncryptFloat(float val) const;
  float DecryptFloat(std::string_view val, float min, float max, float preferred) const;
  std::string EncryptBool(bool val) const;
  bool DecryptBool(std::string_view val) const;

  // Owned themes.
  bool DoesUserHaveTheme(std::string_view themeId) const;
  void AddToThemeList(std::string_view themeId);

  // Remote settings.
  void GetSettings();

  // Sign-in and the cloud record.
  // The answer to the start-up read of Users/<uid>: only an existing record counts.
  void StartupCloudReadAnswered(const platform::SnapshotAnswer& answer);
  void CheckUserData(const platform::DataSnapshot& snapshot);

  // Weekly prize.
  void CheckWonAnyPrize();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadLocalRecord();
  // Sign-in services.
  void PrepareSignInServices();
  void ReleaseSignInServices();
  std::optional<platform::User> CurrentAuthUser() const;
  void ReportUserType() const;
  void ReadCloudRecordAtStart();
  // Merge: applies the result the worker finished, on the main thread.
  void ApplyFinishedMerge();
  // The ids of every theme preset, in preset order.
  std::vector<std::string> ThemePresetIds() const;

  std::filesystem::path dataFolder_;
  ValueScrambler scrambler_;

  static inline int refCount_ = 0;  // UserManagers created while the instance lives
  static inline UserManager* instance_ = nullptr;
};

}  // namespace lumevard
