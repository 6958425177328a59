/*
 * Publishes, lists and deletes the player's own puzzles. The list in userData starts with a
 * placeholder at index 0, followed by the puzzles with the newest first, and the counting,
 * indexing and inserting code all rely on that. An empty list means that nothing was loaded yet.
 * Publishing takes two steps, each begun when the one before has succeeded: a transaction raises a
 * shared counter, then one update stores the puzzle under the number gained. A published puzzle
 * enters the list only after that update.
 */
#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

std::int64_t DeviceNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The next publication number's counter: absent becomes 1, else one more; a counter that cannot
// grow (not a whole number, negative, or at its largest) stops every publication.
platform::TransactionResult RaiseCounter(platform::MutableData& counter) {
  if (counter.value().is_null()) {
    counter.SetValue(1);
    return platform::TransactionResult::Success();
  }
  const std::optional<std::int64_t> stored = platform::TryValueAsInt64(counter.value());
  // The test for the largest value keeps the addition below from overflowing; an abort leaves the
  // counter unchanged.
  if (!stored || *stored < 0 || *stored == std::numeric_limits<std::int64_t>::max())
    return platform::TransactionResult::Abort();
  counter.SetValue(*stored + 1);
  return platform::TransactionResult::Success();
}

}  // namespace

// Holds an empty GameData, so code that walks the list finds no null gameData at index 0.
std::shared_ptr<CustomGameData> UserManager::CreatePlaceholder() {
  auto placeholder = std::make_shared<CustomGameData>();
  placeholder->gameData = std::make_shared<GameData>();
  return placeholder;
}

std::vector<std::shared_ptr<CustomGameData>>* UserManager::GetCustomShapes() {
  return userData.customGameDataList.empty() ? nullptr : &userData.customGameDataList;
}

// The index counts the placeholder, so the first published puzzle is at 1. Out of range or without
// an entry, the answer is null.
std::shared_ptr<GameData> UserManager::GetMyLevelShape(int _index) const {
  const auto& list = userData.customGameDataList;
  if (_index < 0 || _index >= static_cast<int>(list.size()) || !list[_index]) return nullptr;
  return list[_index]->gameData;
}

// Counts the placeholder too: two published puzzles give 3, none give 1, and a list not loaded yet
// gives -1.
int UserManager::GetCustomGameDataCount() const {
  return userData.customGameDataList.empty() ? -1 : static_cast<int>(userData.customGameDataList.size());
}

bool UserManager::MyLevelsHasEnoughSpace() const {
  const auto& list = userData.customGameDataList;
  // The 1 added to the cap stands for the placeholder. With a cap of 5, four puzzles make a list
  // of 5, and 5 < 6 leaves room; five make 6, and there is none. A list not loaded yet has no
  // room.
  return !list.empty() && static_cast<int>(list.size()) < myLevelsCap + 1;
}

void UserManager::AddToCustomGameData(std::shared_ptr<CustomGameData> _c) {
  auto& list = userData.customGameDataList;
  list.push_back(std::move(_c));
  if (list.size() > 1) {
    // Sorting starts at the second element to keep the placeholder in front. Without the size
    // test, a list of one would gain nothing from it.
    std::stable_sort(list.begin() + 1, list.end(),
                     [](const auto& a, const auto& b) { return a->createDate > b->createDate; });
  }
}

// A signed-out player's call ends without an answer; the other failures answer false.
void UserManager::PublishNewCustomShape(SuccessResponse _response, std::shared_ptr<GameData> gd) {
  platform::Database* cloud = CloudDatabase();
  if (!IsSignedIn()) return;
  auto published = std::make_shared<CustomGameData>();
  published->gameData = std::move(gd);
  published->createDate = DeviceNowMs();
  // The text is made before the counter is touched, so a puzzle that cannot be written as text
  // uses up no number.
  const std::string levelText = published->GameDataToString();
  if (!cloud || levelText.empty()) {
    engine::Log::Warning("UserManager: the puzzle cannot be published");
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(false); });
    return;
  }
  const std::string uid = user->userId;
  const std::string name = user->displayName;
  cloud->GetReference("UserLevels/Sc")
      .RunTransaction(RaiseCounter, WhileAlive<platform::TransactionAnswer>(
          [cloud, published, levelText, uid, name, answer = std::move(_response)](
              UserManager& self, const platform::TransactionAnswer& raised) {
            const std::int64_t counter = raised.snapshot.ValueAsInt64(0);
            if (!raised.IsCompleted() || !raised.committed || counter < 1) {
              engine::Log::Warning("UserManager: no publication number was handed out: " + raised.error);
              if (answer) answer(false);
              return;
            }
            // The counter holds how many numbers were handed out, so the number is one less: the
            // first publication raises it to 1 and is named "0". A number whose update fails is
            // not given back, which can leave gaps.
            const std::string n = std::to_string(counter - 1);
            const std::string own = "Users/" + uid + "/Sp/" + n;
            // Each key is a path below "UserLevels". The player's own copy, which carries the
            // counts, and the public one, which carries the creator's id, go out in one update so
            // that they appear together.
            platform::CloudValue update = platform::CloudValue::object();
            update[own + "/d"] = levelText;
            update[own + "/cd"] = platform::ServerValue::Timestamp();
            update[own + "/cn"] = name;
            update[own + "/s/pc"] = 0;
            update[own + "/s/lc"] = 0;
            update["Sp/" + n + "/d"] = levelText;
            update["Sp/" + n + "/cd"] = platform::ServerValue::Timestamp();
            update["Sp/" + n + "/ci"] = uid;
            update["Sp/" + n + "/cn"] = name;
            cloud->GetReference("UserLevels")
                .UpdateChildrenAsync(update, self.WhileAlive<platform::CloudAnswer>(
                    [published, n, answer](UserManager& owner, const platform::CloudAnswer& written) {
                      if (!written.IsCompleted()) {
                        engine::Log::Warning("UserManager: publication " + n + " was not stored: " + written.error);
                        if (answer) answer(false);
                        return;
                      }
                      // The ids are set only now, so a puzzle whose publication failed stays
                      // without one.
                      published->levelId = n;
                      published->gameData->id = n;
                      auto& list = owner.userData.customGameDataList;
                      if (list.empty()) list.push_back(CreatePlaceholder());
                      // The newest puzzle goes right behind the placeholder, which keeps the order
                      // without sorting.
                      list.insert(list.begin() + 1, published);
                      if (answer) answer(true);
                    }));
          }));
}

void UserManager::GetUserShapes(UserShapesResponse _response) {
  if (!IsSignedIn()) return;
  // The list is reset before the read, so it shows no puzzles while the read runs and stays that
  // way if it fails.
  userData.customGameDataList = {CreatePlaceholder()};
  platform::Database* cloud = CloudDatabase();
  if (!cloud) {
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(nullptr); });
    return;
  }
  const std::string uid = user->userId;
  const std::string name = user->displayName;
  cloud->GetReference("UserLevels/Users/" + uid + "/Sp")
      .GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
          [uid, name, answer = std::move(_response)](UserManager& self, const platform::SnapshotAnswer& read) {
            // An answer for an account that has since signed out is no longer the player's.
            if (!read.IsCompleted() || !self.IsSignedIn() || self.user->userId != uid) {
              if (!read.IsCompleted()) engine::Log::Warning("UserManager: the published puzzles could not be read: " + read.error);
              if (answer) answer(nullptr);
              return;
            }
            std::vector<std::shared_ptr<CustomGameData>> list;
            for (const platform::DataSnapshot& child : read.snapshot.Children()) {
              if (!child.HasChild("d")) continue;  // counts written after a deletion
              auto entry = std::make_shared<CustomGameData>(
                  child.key(), child.Child("d").ValueAsText(), uid, name, child.Child("cd").ValueAsInt64(),
                  static_cast<int>(std::max<std::int64_t>(0, child.Child("s/pc").ValueAsInt64())),
                  static_cast<int>(std::max<std::int64_t>(0, child.Child("s/lc").ValueAsInt64())));
              // A puzzle whose text did not yield game data is left out of the list.
              if (!entry->gameData) continue;
              // Each entry goes to the front, so the list ends up in the reverse of the order
              // read: 1, 2, 3 become 3, 2, 1.
              list.insert(list.begin(), std::move(entry));
            }
            // Added last, since each insertion at the front would have pushed it back.
            list.insert(list.begin(), CreatePlaceholder());
            self.userData.customGameDataList = std::move(list);
            if (answer) answer(&self.userData.customGameDataList);
          }));
}

// Deletes both copies in the cloud and answers whether that worked. The list in userData is not
// changed here, so the caller has to see to it.
void UserManager::DeleteCustomShape(std::shared_ptr<CustomGameData> customGameData, SuccessResponse _response) {
  if (!IsSignedIn()) return;
  platform::Database* cloud = CloudDatabase();
  if (!cloud || !customGameData || customGameData->levelId.empty()) {
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(false); });
    return;
  }
  const std::string& n = customGameData->levelId;
  platform::CloudValue update = platform::CloudValue::object();
  // A null value in an update removes what is stored at that path, here the puzzle together with
  // everything below it.
  update["Sp/" + n] = nullptr;
  update["Users/" + user->userId + "/Sp/" + n] = nullptr;
  cloud->GetReference("UserLevels")
      .UpdateChildrenAsync(update, [n, answer = std::move(_response)](const platform::CloudAnswer& written) {
        if (!written.IsCompleted()) engine::Log::Warning("UserManager: publication " + n + " was not deleted: " + written.error);
        if (answer) answer(written.IsCompleted());
      });
}

}  // namespace lumevard
