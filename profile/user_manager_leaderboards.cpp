/*
 * Offers a player's results to the boards of a level and reads those boards for display. Each
 * level has two boards, "m" for moves and "t" for times, and both share one write path and one
 * read path that differ only in the key and the row type. An offer is written in a transaction
 * that changes the board only when UpdatedBoard returns a new one. Times are converted to the
 * cloud's milliseconds on the way in and back to seconds on the way out.
 */
#include "engine/log.h"
#include "engine/main_thread.h"
#include "profile/cloud_time.h"
#include "profile/leaderboard_board.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

using MoveRow = UserManager::MoveLeaderboardElement;
using TimeRow = UserManager::TimeLeaderboardElement;

// Reads the best entries of a board, ordered by their value, and answers them as rows, best
// first. A read that fails or is cancelled answers an empty list, so the screen never waits for
// ever; so does a game without a cloud.
template <class Row>
void ReadBoard(platform::Database* cloud, const std::string& boardPath, const std::string& valueKey,
               std::string uid, Row (*toRow)(const platform::DataSnapshot&),
               std::function<void(const std::vector<Row>&, const std::string&)> responseMethod) {
  // Without a callback no read is started.
  if (!responseMethod) return;
  if (!cloud) {
    // The empty answer is posted to the main thread instead of being given inside this call. The
    // uid is handed back unchanged with the rows in either case.
    engine::MainThread::Post([uid = std::move(uid), answer = std::move(responseMethod)] { answer({}, uid); });
    return;
  }
  // Ascending order with the limit at the front keeps the lowest values, which are the best here:
  // moves of 12, 9 and 15 come back as 9, 12, 15.
  cloud->GetReference(boardPath)
      .OrderByChild(valueKey)
      .LimitToFirst(static_cast<int>(kLeaderboardSize))
      .GetValueAsync([uid = std::move(uid), toRow, answer = std::move(responseMethod)](
                         const platform::SnapshotAnswer& read) {
        std::vector<Row> rows;
        if (read.IsCompleted()) {
          for (const platform::DataSnapshot& entry : read.snapshot.Children()) rows.push_back(toRow(entry));
        } else {
          engine::Log::Warning("UserManager: a leaderboard could not be read: " + read.error);
        }
        // Runs after a failed read too, with rows still empty, so the caller cannot tell a failure
        // from an empty board.
        answer(rows, uid);
      });
}

MoveRow ReadMoveRow(const platform::DataSnapshot& entry) {
  return {entry.Child("id").ValueAsText(), entry.Child("n").ValueAsText(), entry.Child("m").ValueAsInt64()};
}

TimeRow ReadTimeRow(const platform::DataSnapshot& entry) {
  return {entry.Child("id").ValueAsText(), entry.Child("n").ValueAsText(),
          CloudMillisecondsToSeconds(entry.Child("t").ValueAsDouble())};
}

}  // namespace

void UserManager::UpdateMoveLeaderboard(int move, const std::string& levelId) {
  OfferToBoard(levelId, "m", move);
}

// Takes seconds; ReadTimeRow does the reverse conversion, so a row read back is in seconds again.
void UserManager::UpdateTimeLeaderboard(float time, const std::string& levelId) {
  OfferToBoard(levelId, "t", SecondsToCloudMilliseconds(time));
}

// The offer is fixed now: the transaction may run again later, on a newer board, on the cloud's
// worker.
void UserManager::OfferToBoard(const std::string& levelId, const char* valueKey, std::int64_t value) {
  platform::Database* cloud = CloudDatabase();
  // Results of signed-out players are not offered, since an entry carries the user's id and name.
  if (!IsSignedIn() || !cloud) return;
  BoardOffer offer{valueKey, user->userId, user->displayName, value};
  cloud->GetReference("Leaderboards")
      .Child(levelId)
      .Child(valueKey)
      .RunTransaction(
          [offer = std::move(offer)](platform::MutableData& board) {
            // The board is read anew on each run of the transaction, while the offer stays the
            // same. No new board from UpdatedBoard means nothing to write, and the abort leaves
            // the stored one as it is.
            std::optional<platform::CloudValue> updated = UpdatedBoard(board.value(), offer);
            if (!updated) return platform::TransactionResult::Abort();
            board.SetValue(std::move(*updated));
            return platform::TransactionResult::Success();
          },
          [levelId](const platform::TransactionAnswer& answer) {
            if (!answer.IsCompleted())
              engine::Log::Warning("UserManager: the leaderboard of level " + levelId + " was not updated: " + answer.error);
          });
}

void UserManager::GetMoveLeaderboard(const std::string& levelId, MoveLeaderboardResponse responseMethod) {
  // Reading needs no account: a signed-out player gets the rows with an empty uid.
  ReadBoard<MoveRow>(CloudDatabase(), "Leaderboards/" + levelId + "/m", "m", user ? user->userId : "", ReadMoveRow, std::move(responseMethod));
}

void UserManager::GetTimeLeaderboard(const std::string& levelId, TimeLeaderboardResponse responseMethod) {
  ReadTimeBoard(CloudDatabase(), "Leaderboards/" + levelId + "/t", user ? user->userId : "", std::move(responseMethod));
}

// Takes the cloud, the path and the uid as arguments and touches no member, so it can read a time
// board that lies under another path.
void UserManager::ReadTimeBoard(platform::Database* cloud, const std::string& boardPath, std::string uid,
                                TimeLeaderboardResponse responseMethod) {
  ReadBoard<TimeRow>(cloud, boardPath, "t", std::move(uid), ReadTimeRow, std::move(responseMethod));
}

}  // namespace lumevard
