/*
 * Reads the remotely kept game settings, decides when an advertisement is due and tracks which
 * level save has been answered. GetSettings asks the cloud, and SettingsAnswered passes each value
 * through a table of fields and ranges before it reaches the profile. Two independent signals call
 * for an advertisement: adsWillShow, from points, and adsWillShowByTimer, from elapsed seconds.
 * AdShowed clears both and starts the wait again.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/routine.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

// A remote setting: its field and the range the game can live with. The makers write these
// values by hand, and some become query limits or loop bounds.
struct RemoteSetting {
  const char* name;
  // A pointer to member lets one table name many fields, and Take write any of them.
  int UserManager::*field;
  int min;
  int max;
};

constexpr int kMostPoints = 10000;
constexpr int kMostFactor = 1000;
constexpr int kMostSeconds = 24 * 60 * 60;
constexpr int kMostIndex = 10000;
constexpr int kMostKept = 1000;
// An explore request reads this many published puzzles at most.
constexpr int kMostExploreRequest = 50;

// The order is part of the remote format: piece i of the list goes to entry i. Moving an entry
// gives its number to another setting.
constexpr RemoteSetting kAdsSettings[] = {
    {"adsCap", &UserManager::adsCap, 0, kMostPoints},
    {"adsLevelOpenFactor", &UserManager::adsLevelOpenFactor, 0, kMostFactor},
    {"adsRestartFactor", &UserManager::adsRestartFactor, 0, kMostFactor},
    {"adsLevelCompleteFactor", &UserManager::adsLevelCompleteFactor, 0, kMostFactor},
    {"adsSeconds", &UserManager::adsSeconds, 0, kMostSeconds},
    {"adsNewShapeFactor", &UserManager::adsNewShapeFactor, 0, kMostFactor},
    {"firstNoAdsCap", &UserManager::firstNoAdsCap, 0, kMostIndex},
};
constexpr RemoteSetting kThemeSetting = {"themeRequestCap", &UserManager::themeRequestCap, 0, kMostIndex};
constexpr RemoteSetting kCapSettings[] = {
    {"myLevelsCap", &UserManager::myLevelsCap, 0, kMostKept},
    {"favoritesCap", &UserManager::favoritesCap, 0, kMostKept},
    {"exploreRequestAmount", &UserManager::exploreRequestAmount, 1, kMostExploreRequest},
};
constexpr RemoteSetting kPlaymodeSettings[] = {
    {"playmodeAskFactor", &UserManager::playmodeAskFactor, 0, kMostIndex},
    {"rateAskFactor", &UserManager::rateAskFactor, 0, kMostIndex},
};

// The range is checked before narrowing, so 3000000000 gives no value and the setting stays as it
// was, instead of wrapping round or being clamped.
std::optional<int> Int32Of(const platform::CloudValue& value) {
  const std::optional<std::int64_t> number = platform::TryValueAsInt64(value);
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

void Take(UserManager& profile, const RemoteSetting& setting, int value) {
  // An exploreRequestAmount of 200 becomes 50, and 0 becomes 1.
  const int kept = std::clamp(value, setting.min, setting.max);
  if (kept != value)
    engine::Log::Warning("GlobalSettings: " + std::string(setting.name) + " " + std::to_string(value) +
                         " is out of range, " + std::to_string(kept) + " is used");
  profile.*setting.field = kept;
}

// A list of whole numbers joined by ",": empty pieces are dropped, and a list shorter than its
// settings is ignored whole; a piece that is no 32-bit number keeps its own setting.
template <std::size_t N>
void TakeList(UserManager& profile, const platform::DataSnapshot& child, const RemoteSetting (&settings)[N]) {
  if (!child.Exists()) return;
  const std::string text = child.ValueAsText();
  std::vector<std::string_view> pieces;
  // For "5,,7" the pieces are "5" and "7": the empty one holds no place, so 7 moves to second
  // position. At the last piece find returns npos, min turns it into the text's size, and start
  // then passes that size and ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    if (end > start) pieces.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
  // Pieces beyond the N known settings are ignored, so a longer list is still accepted.
  if (pieces.size() < N) return;
  for (std::size_t i = 0; i < N; ++i)
    if (const std::optional<int> value = Int32Of(platform::CloudValue(std::string(pieces[i]))))
      Take(profile, settings[i], *value);
}

}  // namespace

void UserManager::GetSettings() {
  platform::Database* db = CloudDatabase();
  if (!db) return;
  db->GetReference("GlobalSettings")
      .GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
          [](UserManager& self, const platform::SnapshotAnswer& answer) { self.SettingsAnswered(answer); }));
}

void UserManager::SettingsAnswered(const platform::SnapshotAnswer& answer) {
  if (!answer.IsCompleted() || !answer.snapshot.Exists()) return;
  const platform::DataSnapshot& settings = answer.snapshot;
  TakeList(*this, settings.Child("as"), kAdsSettings);
  if (const platform::DataSnapshot ts = settings.Child("ts"); ts.Exists()) {
    const std::optional<int> cap = Int32Of(ts.value());
    if (!cap) {
      engine::Log::Warning("GlobalSettings: \"ts\" is no whole number; the rest of the settings are not read");
      return;
    }
    Take(*this, kThemeSetting, *cap);
  }
  TakeList(*this, settings.Child("cs"), kCapSettings);
  TakeList(*this, settings.Child("ps"), kPlaymodeSettings);
  // A running countdown holds the old adsSeconds in its counter; the restart makes the new value
  // count from now.
  StartAdsTimer();
}

// The sum is made in 64 bits because adding two large ints could overflow before the limit is
// applied. With adsCap at 20 and 5 points a time, the fourth call sets adsWillShow.
void UserManager::AddAdPoints(int points) {
  // The points only grow while no interstitial is shown: they stop at the largest number.
  const std::int64_t sum = static_cast<std::int64_t>(currentAdPoints) + points;
  currentAdPoints = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  adsWillShow = currentAdPoints >= adsCap;
}

void UserManager::AddLevelOpenPoint() { AddAdPoints(adsLevelOpenFactor); }
void UserManager::AddRestartPoint() { AddAdPoints(adsRestartFactor); }
void UserManager::AddLevelCompletePoint() { AddAdPoints(adsLevelCompleteFactor); }
void UserManager::AddNewShapePoint() { AddAdPoints(adsNewShapeFactor); }

// The old routine is stopped first, so that two countdowns never set the same flag.
void UserManager::StartAdsTimer() {
  if (adsTimerCoroutine_) StopRoutine(adsTimerCoroutine_);
  adsTimerCoroutine_ = StartRoutine(AdsTimer());
}

// One round copies adsSeconds into counter: with 3 it waits three times one second, then raises
// the flag. With 0 the countdown is skipped and the flag is never raised.
engine::Routine UserManager::AdsTimer() {
  for (;;) {
    for (int counter = adsSeconds; counter > 0 && !adsWillShowByTimer;) {
      co_await engine::WaitSeconds{1};
      if (--counter == 0) adsWillShowByTimer = true;
    }
    // While the flag is up or adsSeconds is 0, this is the only wait; without it the outer loop
    // would spin and never give the frame back.
    co_await engine::NextFrame{};
  }
}

void UserManager::AdShowed() {
  currentAdPoints = 0;
  adsWillShow = false;
  adsWillShowByTimer = false;
  StartAdsTimer();
}

int UserManager::StartLevelSave() {
  levelSaved = false;
  return ++saveGeneration_;
}

// Answers may come late or out of order. With save 5 begun, an answer for 4 leaves levelSaved
// false and one for 5 makes it true; a later 4 cannot lower savedGeneration_ again.
void UserManager::LevelSaveAnswered(int generation) {
  savedGeneration_ = std::max(savedGeneration_, std::min(generation, saveGeneration_));
  levelSaved = savedGeneration_ == saveGeneration_;
}

}  // namespace lumevard
