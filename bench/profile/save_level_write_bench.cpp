// The local write of saving a solved level: one durable transaction that raises the unlocked index
// in the "User" row and inserts or updates that level's "LevelInfo" row. Prints median and p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/support/short_run.h"
#include "platform/local_database.h"
#include "profile/local_user_rows.h"
#include "profile/user_manager.h"

namespace {

using lumevard::LocalUserDB;
using lumevard::LocalUserLevelInfo;

// Beside the program, on the real disk: a temporary folder in memory would make syncing free.
std::filesystem::path DataFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "bench-profile-data";
}

bool SaveSolvedLevel(platform::LocalDatabase& db, const lumevard::ValueScrambler& s, const std::string& levelId,
                     int moves, float seconds) {
  return db.RunInTransaction([&] {
    for (LocalUserDB row : platform::SelectRows<LocalUserDB>(db, "from User")) {
      row.linearUnlocked = s.EncryptInt(s.DecryptInt(row.linearUnlocked, 0, 300, 0) % 300 + 1);
      if (!platform::UpdateRow(db, row)) return false;
    }
    const std::string scrambledId = s.EncryptString(levelId);
    auto found = platform::SelectRows<LocalUserLevelInfo>(db, "from LevelInfo where levelId==? limit 0,1", {scrambledId});
    if (found.empty()) {
      return platform::InsertRow(db, lumevard::MakeLevelInfoRow(db.NextId(), {levelId, 0, moves, seconds}, s));
    }
    found[0].moveCount = s.EncryptInt(moves);
    found[0].timeInMilliseconds = s.EncryptFloat(seconds);
    return platform::UpdateRow(db, found[0]);
  });
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// newLevel: every save is a level solved for the first time (a row inserted); otherwise a better
// result for one of 100 known levels (a row found and updated).
void BM_SaveSolvedLevelLocalWrite(benchmark::State& state) {
  const bool newLevel = state.range(0) == 1;
  std::filesystem::remove_all(DataFolder());
  const lumevard::ValueScrambler s(lumevard::UserManager::GetDeviceId());
  auto db = platform::LocalDatabase::Open(DataFolder(), lumevard::kLocalStoreNumber, lumevard::LocalStoreTables());
  platform::InsertRow(*db, lumevard::MakeUserRow(db->NextId(), {3, 0, 0, ""}, s));
  for (int i = 0; i < 100; ++i) SaveSolvedLevel(*db, s, "K" + std::to_string(i), 50, 60.f);

  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    const std::string levelId = newLevel ? "L" + std::to_string(n) : "K" + std::to_string(n % 100);
    const auto start = std::chrono::steady_clock::now();
    const bool saved = SaveSolvedLevel(*db, s, levelId, 40 - n % 30, 30.f - static_cast<float>(n % 20));
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!saved) state.SkipWithError("a save failed");
    ++n;
  }
  ReportPercentiles(state, ms);
  db.reset();
  std::filesystem::remove_all(DataFolder());
}
BENCHMARK(BM_SaveSolvedLevelLocalWrite)->Arg(1)->Arg(0)->ArgName("newLevel")->Iterations(bench_support::Repeats(2000, 20))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
