/*
 * Loads the running week's puzzle, saves the player's time for it and hands out the prize of the
 * week before, judged by the cloud's clock instead of the device's. Loading, saving and finding
 * the last winner begin with RequestServerTime, which refreshes svTime and continues in a
 * callback. A save needs the weeklyGameData that GetWeeklyShape fills; it goes through
 * SendWeeklyDataToServer to the player's record, then through UpdateWeeklyTimeLeaderboard to the
 * shared board. Loading a week also starts CheckWonAnyPrize, which ends in WonAnyPrizeResponse.
 */
#include <cmath>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "profile/cloud_time.h"
#include "profile/user_manager.h"
#include "profile/weekly_board.h"

namespace lumevard {
namespace {

constexpr const char* kWinnerPopupKey = "wp";  // the week whose winner popup was prepared last

// The best weekly times a board answers, as the level boards do.
constexpr int kWeeklyBoardSize = static_cast<int>(kLeaderboardSize);

}  // namespace

// Carries the last learned time forward without asking the cloud. With svTime 1000000 learned at
// 20.0 s, a call at 22.5 s gives 1002500. Zero means no time has been learned yet.
std::int64_t UserManager::ServerTimeNow() const {
  if (svTime == 0) return 0;
  const double elapsed = engine::Time::unscaledTime - svTimeLearnedAt_;
  // The elapsed seconds are held at zero or above, so the answer does not fall below svTime.
  return svTime + static_cast<std::int64_t>(std::llround(std::max(elapsed, 0.0) * 1000.0));
}

// The two fields belong together: ServerTimeNow adds the time passed since svTimeLearnedAt_ to
// svTime, so setting one without the other would shift the clock.
void UserManager::TakeServerTime(std::int64_t time) {
  svTime = time;
  svTimeLearnedAt_ = engine::Time::unscaledTime;
}

// Writes the cloud's time placeholder to Users/<uid>/ts: what was committed is the cloud's clock.
// None when the transaction failed or committed no number.
void UserManager::RequestServerTime(std::function<void(UserManager&, std::optional<std::int64_t>)> then) {
  platform::Database* cloud = CloudDatabase();
  if (!cloud) {
    // The failure is posted instead of told at once, so the caller's code after the request still
    // runs before `then`. The weak pointer drops the answer if the manager is gone by that time.
    engine::MainThread::Post([alive = std::weak_ptr<UserManager*>(self_), then = std::move(then)] {
      if (const auto self = alive.lock()) then(**self, std::nullopt);
    });
    return;
  }
  cloud->GetReference("Users/" + user->userId + "/ts")
      .RunTransaction(
          [](platform::MutableData& node) {
            // The node's old value is not read, so running the transaction again does no harm.
            node.SetValue(platform::ServerValue::Timestamp());
            return platform::TransactionResult::Success();
          },
          WhileAlive<platform::TransactionAnswer>(
              [then = std::move(then)](UserManager& self, const platform::TransactionAnswer& answer) {
                const platform::CloudValue& value = answer.snapshot.value();
                // A transaction can complete without committing, so both are tested before the
                // value is taken as a time.
                if (!answer.IsCompleted() || !answer.committed || !value.is_number_integer()) {
                  engine::Log::Warning("UserManager: the cloud's time could not be learned: " + answer.error);
                  then(self, std::nullopt);
                  return;
                }
                // The time is stored before `then` runs, because callbacks such as the one in
                // UpdateServerTime read self.svTime.
                self.TakeServerTime(value.get<std::int64_t>());
                then(self, self.svTime);
              }));
}

void UserManager::UpdateServerTime(ServerTimeResponse _response) {
  if (!IsSignedIn()) return;
  RequestServerTime([response = std::move(_response)](UserManager& self, std::optional<std::int64_t> time) {
    // After a failure the response still gets the svTime learned earlier, or its initial value,
    // with false to tell that it is not fresh.
    if (response) response(self.svTime, time.has_value());
  });
}

// The running week is the first due strictly after the cloud's time: a week due at this very
// millisecond has ended, as a result at its due time counts late, and is the last week.
void UserManager::GetWeeklyShape(WeeklyShapeResponse _response) {
  // Signed out, the response is not called at all, so a caller must not wait for it.
  if (!IsSignedIn()) return;
  lastWeekWinner.reset();
  RequestServerTime([response = std::move(_response)](UserManager& self, std::optional<std::int64_t> time) {
    if (!time) {
      if (response) response(nullptr, 0);
      return;
    }
    platform::Database* cloud = CloudDatabase();
    if (!cloud) {
      if (response) response(nullptr, 0);
      return;
    }
    // StartAt includes its bound, hence the added millisecond. With weeks due at 1000, 2000 and
    // 3000 and the time 2000, the search starts at 2001 and finds the week due at 3000;
    // GetLastWeekWinner, ending at 2000, finds the one due at 2000.
    cloud->GetReference("Weekly/Sp")
        .OrderByChild("ts")
        .StartAt(*time + 1)
        .LimitToFirst(1)
        .GetValueAsync(self.WhileAlive<platform::SnapshotAnswer>(
            [response](UserManager& me, const platform::SnapshotAnswer& read) {
              const std::vector<platform::DataSnapshot> weeks =
                  read.IsCompleted() ? read.snapshot.Children() : std::vector<platform::DataSnapshot>{};
              // No week is found both when the read failed and when no later week is stored; the
              // log line tells the two apart.
              if (weeks.empty()) {
                if (!read.IsCompleted()) engine::Log::Warning("UserManager: the week's puzzle could not be read: " + read.error);
                if (response) response(nullptr, 0);
                return;
              }
              const platform::DataSnapshot& week = weeks.front();
              // A new object is made instead of changing the old one, since a save under way may
              // still hold the old week through its shared pointer.
              me.weeklyGameData = std::make_shared<WeeklyGameData>(week.key(), week.Child("d").ValueAsText(),
                                                                  week.Child("r").ValueAsText(),
                                                                  week.Child("ts").ValueAsInt64());
              // This starts a time request and reads of its own; the response below does not wait
              // for the winner.
              me.CheckWonAnyPrize();
              if (response) response(me.weeklyGameData, me.svTime);
            }));
  });
}

// The pointer leads into userData's dictionary, so it should be used at once and not kept across a
// change of that data. Null means either no week is loaded or the player has no time for it.
const UserData::LevelInfo* UserManager::GetWeeklyLevelInfo() const {
  if (!weeklyGameData) return nullptr;
  const auto found = userData.weeklyLevelInfosDict.find(weeklyGameData->levelId);
  return found == userData.weeklyLevelInfosDict.end() ? nullptr : &found->second;
}

// A result is taken only while the week runs by the cloud's clock. Every road ends by answering
// the save, at once where there is nothing to wait for.
void UserManager::SaveWeeklyLevelData(float _time) {
  // The generation is taken at the start and handed through each later step, so the final answer
  // names the save that began here even if saveGeneration_ has moved on.
  const int generation = saveGeneration_;
  // Cleared before the early exits, so a late result of an earlier save does not mark this one.
  weeklyResultLate = false;
  if (!IsSignedIn() || !weeklyGameData) {
    LevelSaveAnswered(generation);
    return;
  }
  // This copy keeps the week fixed for the whole save: GetWeeklyShape may replace weeklyGameData
  // while the time request is under way.
  const std::shared_ptr<WeeklyGameData> week = weeklyGameData;
  RequestServerTime([_time, generation, week](UserManager& self, std::optional<std::int64_t> time) {
    if (!time) {
      self.LevelSaveAnswered(generation);
      return;
    }
    // For a week due at 5000, a result at 4999 is taken and one at 5000 is late. The time is the
    // one the cloud answers now, after the level was played.
    if (*time >= week->dueTime) {
      engine::Log::Warning("UserManager: the weekly result came after the week " + week->levelId + " ended");
      self.weeklyResultLate = true;
      self.LevelSaveAnswered(generation);
      return;
    }
    self.SendWeeklyDataToServer(_time, *week, generation);
  });
}

// Only an improvement goes further. The local record is changed first, then the player's cloud
// record, and the shared board once that write has completed.
void UserManager::SendWeeklyDataToServer(float _time, const WeeklyGameData& week, int generation) {
  auto found = userData.weeklyLevelInfosDict.find(week.levelId);
  if (found != userData.weeklyLevelInfosDict.end()) {
    // Despite the field's name, it holds the same seconds as _time. With 42.0 stored, 41.5 goes on
    // while 42.0 is answered here without a cloud write; a NaN is refused too, as it compares
    // false.
    if (!(found->second.timeInMilliseconds > _time)) {
      LevelSaveAnswered(generation);
      return;
    }
    found->second.timeInMilliseconds = _time;
  } else {
    // The week may carry no gameData; its orientation is then recorded as 0.
    const int orientation = week.gameData ? week.gameData->orientation : 0;
    found = userData.weeklyLevelInfosDict.emplace(week.levelId, UserData::LevelInfo{week.levelId, orientation, 0, _time}).first;
  }
  platform::Database* cloud = CloudDatabase();
  // The sign-in is tested again because the player may have signed out during the time request.
  // The local time set above stays.
  if (!cloud || !IsSignedIn()) {
    LevelSaveAnswered(generation);
    return;
  }
  // The update is made at the root, so its keys are full paths; naming the two fields leaves
  // others under the week untouched.
  const std::string path = "/Users/" + user->userId + "/Weekly/" + week.levelId;
  platform::CloudValue updates = platform::CloudValue::object();
  updates[path + "/lt"] = found->second.levelType;
  updates[path + "/t"] = SecondsToCloudMilliseconds(_time);
  cloud->RootReference().UpdateChildrenAsync(
      updates, WhileAlive<platform::CloudAnswer>(
                   [_time, generation, weekId = week.levelId, rewardId = week.rewardId](
                       UserManager& self, const platform::CloudAnswer& answer) {
                     if (!answer.IsCompleted()) {
                       engine::Log::Warning("UserManager: the weekly result did not reach the record: " + answer.error);
                       self.LevelSaveAnswered(generation);
                       return;
                     }
                     // The save is not answered yet here; UpdateWeeklyTimeLeaderboard does that on
                     // both its ways out.
                     self.UpdateWeeklyTimeLeaderboard(_time, weekId, rewardId, generation);
                   }));
}

// The offer is fixed now: the transaction may run again later, on a newer node, on the cloud's
// worker.
void UserManager::UpdateWeeklyTimeLeaderboard(float _time, const std::string& weekId, const std::string& rewardId,
                                              int generation) {
  platform::Database* cloud = CloudDatabase();
  if (!cloud || !IsSignedIn()) {
    LevelSaveAnswered(generation);
    return;
  }
  BoardOffer offer{"t", user->userId, user->displayName, SecondsToCloudMilliseconds(_time)};
  cloud->GetReference("Weekly/Leaderboards")
      .Child(weekId)
      .RunTransaction(
          [offer = std::move(offer), rewardId](platform::MutableData& node) {
            // The decision is made from the node as it stands in this run, so a faster time that
            // another player committed meanwhile is counted. Aborting leaves the node as it was.
            std::optional<platform::CloudValue> updated = UpdatedWeeklyNode(node.value(), offer, rewardId);
            if (!updated) return platform::TransactionResult::Abort();
            node.SetValue(std::move(*updated));
            return platform::TransactionResult::Success();
          },
          WhileAlive<platform::TransactionAnswer>(
              [generation, weekId](UserManager& self, const platform::TransactionAnswer& answer) {
                if (!answer.IsCompleted())
                  engine::Log::Warning("UserManager: the board of week " + weekId + " was not updated: " + answer.error);
                // The save is answered whatever became of the board, for the player's own record
                // was already written.
                self.LevelSaveAnswered(generation);
              }));
}

void UserManager::GetWeeklyTimeLeaderboard(TimeLeaderboardResponse responseMethod) {
  const std::string uid = user ? user->userId : "";
  if (!weeklyGameData) {
    // Posted, so the empty board arrives after this call has returned.
    if (responseMethod) engine::MainThread::Post([uid, answer = std::move(responseMethod)] { answer({}, uid); });
    return;
  }
  ReadTimeBoard(CloudDatabase(), "Weekly/Leaderboards/" + weeklyGameData->levelId + "/s", uid,
                std::move(responseMethod));
}

// The last week is the one with the latest due time not after the cloud's time.
void UserManager::GetLastWeekWinner(LastWeekWinnerResponse _response) {
  if (!IsSignedIn()) return;
  RequestServerTime([response = std::move(_response)](UserManager& self, std::optional<std::int64_t> time) {
    platform::Database* cloud = CloudDatabase();
    if (!time || !cloud) {
      if (response) response(std::nullopt, "");
      return;
    }
    // The upper bound is inclusive and the last entry is taken, which leaves at most one week in
    // the answer.
    cloud->GetReference("Weekly/Sp")
        .OrderByChild("ts")
        .EndAt(*time)
        .LimitToLast(1)
        .GetValueAsync(self.WhileAlive<platform::SnapshotAnswer>([response](UserManager& me,
                                                                           const platform::SnapshotAnswer& read) {
          const std::vector<platform::DataSnapshot> weeks =
              read.IsCompleted() ? read.snapshot.Children() : std::vector<platform::DataSnapshot>{};
          // The database is looked up again, since this callback runs later than the check above.
          platform::Database* db = CloudDatabase();
          if (weeks.empty() || !db) {
            if (response) response(std::nullopt, "");
            return;
          }
          const std::string weekId = weeks.back().key();
          db->GetReference("Weekly/Leaderboards/" + weekId + "/w")
              .GetValueAsync(me.WhileAlive<platform::SnapshotAnswer>(
                  [response, weekId](UserManager& owner, const platform::SnapshotAnswer& leader) {
                    if (!leader.IsCompleted() || !leader.snapshot.Exists()) {
                      if (response) response(std::nullopt, "");
                      return;
                    }
                    const platform::DataSnapshot& w = leader.snapshot;
                    // The board keeps whole milliseconds and LastWeekWinner seconds: 51000 becomes
                    // 51.
                    owner.lastWeekWinner = LastWeekWinner{w.Child("id").ValueAsText(), w.Child("n").ValueAsText(),
                                                          CloudMillisecondsToSeconds(w.Child("t").ValueAsDouble()),
                                                          w.Child("r").ValueAsText()};
                    if (response) response(owner.lastWeekWinner, weekId);
                  }));
        }));
  });
}

void UserManager::CheckWonAnyPrize() {
  GetLastWeekWinner([](const std::optional<LastWeekWinner>& winner, const std::string& weekId) {
    // This callback gets no manager as an argument, so it asks for the current instance and does
    // nothing when there is none.
    if (UserManager* self = UserManager::Instance()) self->WonAnyPrizeResponse(winner, weekId);
  });
}

// The winner's prize: the theme owned, the reward in the record, and the winner popup once per
// won week on this device (also when "wp" was never written, as on a fresh install).
void UserManager::WonAnyPrizeResponse(const std::optional<LastWeekWinner>& _lastWeekWinner, const std::string& weekId) {
  // This runs after each successful load of a week, so the steps outside the popup's test repeat
  // for the same win. They must stay harmless when repeated, as writing true again is.
  if (!_lastWeekWinner || weekId.empty() || !IsSignedIn()) return;
  if (_lastWeekWinner->userId != user->userId) return;
  const std::string& prize = _lastWeekWinner->reward;
  GrantPrizeTheme(prize);
  if (engine::Prefs::GetString(kWinnerPopupKey) != weekId) {
    onWinnerPopup.Raise(prize, weekId);
    // With "w12" stored, a win in "w13" raises the popup and stores "w13", so the next load stays
    // silent. Saving at once keeps that across a restart.
    engine::Prefs::SetString(kWinnerPopupKey, weekId);
    engine::Prefs::Save();
  }
  // An empty prize names no child to write under Rewards, so it is left out.
  if (platform::Database* cloud = CloudDatabase(); cloud && !prize.empty())
    cloud->GetReference("Users/" + user->userId + "/Rewards").Child(prize).SetValueAsync(true);
}

}  // namespace lumevard
