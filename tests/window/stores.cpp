/*
 * Looks into what the game and the cloud have stored, from outside both. The local store is opened
 * as an SQLite file and its rows are decoded by the game's own row readers, with a scrambler made
 * from the device id. The cloud's data is reached by running the cloud's program with get or put
 * on its data folder.
 */
#include "window/stores.h"

#include <sqlite3.h>

#include <fstream>
#include <vector>

#include "profile/user_manager.h"
#include "window/child_process.h"

namespace window_testing {
namespace {

// Every row of the table, its columns as text in the order asked.
std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  // A query that cannot be prepared gives no rows, so the caller sees the same as for an empty
  // table.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      // The text is copied because SQLite's pointer lasts only until the next step; a NULL column
      // becomes an empty string.
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

}  // namespace

std::optional<LocalRecord> ReadLocalStore(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / ("" + std::to_string(lumevard::kLocalStoreNumber) + ".db");
  if (!std::filesystem::exists(file)) return std::nullopt;
  sqlite3* db = nullptr;
  // Without the create flag, opening cannot make a new, empty store.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return std::nullopt;
  }
  // The game may be writing at this moment; a locked store is tried for up to two seconds.
  sqlite3_busy_timeout(db, 2000);
  const lumevard::ValueScrambler scrambler(lumevard::UserManager::GetDeviceId());
  LocalRecord record;
  const auto users = Rows(db, "SELECT jokerAmount, linearUnlocked, diagonalUnlocked, i, u FROM User");
  // A store without a user row counts as no record at all, whatever levels it holds; of several
  // user rows the first is used.
  bool read = !users.empty();
  if (read) {
    const std::vector<std::string>& u = users.front();
    record.user = lumevard::ReadUserRow({0, u[0], u[1], u[2], u[3], u[4]}, scrambler);
  }
  for (const auto& l : Rows(db, "SELECT levelId, leveltype, moveCount, timeInMilliseconds FROM LevelInfo")) {
    const lumevard::UserData::LevelInfo info = lumevard::ReadLevelInfoRow({0, l[0], l[1], l[2], l[3]}, scrambler);
    record.levels[info.levelId] = info;
  }
  sqlite3_close(db);
  if (!read) return std::nullopt;
  return record;
}

nlohmann::json CloudNode(const std::filesystem::path& cloudBinary, const std::filesystem::path& cloudData,
                         const std::string& path) {
  const Finished got = RunToEnd({cloudBinary.string(), "get", "--data-dir", cloudData.string(), path});
  if (!got.ok) return nullptr;
  // Text that is not JSON gives a discarded value instead of an exception, which differs from the
  // null returned when the program fails.
  return nlohmann::json::parse(got.output, nullptr, false);
}

bool PutCloudNode(const std::filesystem::path& cloudBinary, const std::filesystem::path& cloudData,
                  const std::string& path, const nlohmann::json& value, const std::filesystem::path& file) {
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the program reads it.
  std::ofstream(file) << value.dump();
  return RunToEnd({cloudBinary.string(), "put", "--data-dir", cloudData.string(), path, file.string()}).ok;
}

}  // namespace window_testing
