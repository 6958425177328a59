/*
 * Changes the player's joker count and keeps its copies in step. Both the spending and the earning
 * of jokers go through SetJokerAmount, which sets the count in memory, then in the device's
 * database, then in the cloud for a signed-in player. Earned jokers can come from the advertising
 * events, which this code subscribes to and must leave again with the stored tokens.
 */
#include <string>

#include "board/main_game_manager.h"
#include "engine/log.h"
#include "engine/object.h"
#include "presentation/game_analytics.h"
#include "presentation/google_mobile_advertising.h"
#include "profile/user_manager.h"

namespace lumevard {

// Returns the count that is left: 3 becomes 2. At 0 nothing is stored and no event is logged.
int UserManager::DecreaseJokerAmount() {
  // A swap is only made with a joker in hand; a count that went meanwhile stays at 0.
  if (userData.jokerAmount <= 0) return userData.jokerAmount = 0;
  SetJokerAmount(userData.jokerAmount - 1);
  LogEvent("Joker", "Joker Action", "Decrease Joker", 1, true);
  return userData.jokerAmount;
}

void UserManager::IncreaseJokerAmount(int amount) {
  SetJokerAmount(userData.jokerAmount + amount);
  // The board may be absent, as when no game is open; the count is stored all the same.
  if (auto* board = GetComponent<MainGameManager>()) board->UpdateJokerText(userData.jokerAmount);
  LogEvent("Joker", "Joker Action", "Increase Joker", amount, true, "Increase Joker" + std::to_string(amount));
}

// The handlers capture this manager, so StopFollowingAdvertisements has to run before it is
// destroyed.
void UserManager::FollowAdvertisements() {
  GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
  if (!ads) return;
  rewardToken_ = ads->onRewardEarned.Subscribe([this] { IncreaseJokerAmount(1); });
  interstitialToken_ = ads->onInterstitialClosed.Subscribe([this] { AdShowed(); });
}

void UserManager::StopFollowingAdvertisements() {
  GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
  if (!ads) return;
  ads->onRewardEarned.Unsubscribe(rewardToken_);
  ads->onInterstitialClosed.Unsubscribe(interstitialToken_);
}

// The record, the "User" row and, for a signed-in player, Users/<uid>/j.
void UserManager::SetJokerAmount(int amount) {
  // Memory changes first and keeps the new count even if the device fails to store it; that
  // failure is only logged.
  userData.jokerAmount = amount;
  platform::LocalDatabase& db = *autoDB;
  const bool stored = db.RunInTransaction([&] {
    for (LocalUserDB row : platform::SelectRows<LocalUserDB>(db, "from User")) {
      row.jokerAmount = EncryptInt(amount);
      if (!platform::UpdateRow(db, row)) return false;
    }
    return true;
  });
  if (!stored) engine::Log::Error("UserManager: the joker count could not be stored on the device");
  platform::Database* cloud = CloudDatabase();
  if (IsSignedIn() && cloud) cloud->GetReference("Users/" + user->userId + "/j").SetValueAsync(amount);
}

}  // namespace lumevard
