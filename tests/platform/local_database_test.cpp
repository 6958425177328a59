/*
 * Exercises LocalDatabase through a real store file in a temporary folder: rows, queries, ids,
 * transactions and threads, and what Open does with a file that is damaged or locked. The fixture
 * opens the store on request and collects log lines; Levels() flattens a table to one string so
 * that a whole state can be compared at once. A store has to be closed, by leaving a scope or by
 * reset(), before a test opens the file again to see what was kept.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <variant>

#include "engine/log.h"
#include "platform/local_database.h"
#include "support/temp_dir.h"

namespace {

using platform::LocalDatabase;
using platform::StoredRow;

// Each table lists its value columns only; the ID comes on top of these and is passed on its own.
// A row's values follow this order, so values[0] is levelId and values[1] is moves.
const std::vector<platform::TableSchema> kTables = {{"Level", {"levelId", "moves"}}, {"Theme", {"thms"}}};

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::filesystem::path& p, std::string_view content) {
  std::ofstream out(p, std::ios::binary);
  out << content;
}

class LocalDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
  }
  // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
  void TearDown() override { engine::Log::SetSink({}); }
  std::unique_ptr<LocalDatabase> Open() { return LocalDatabase::Open(dir.path(), 2018, kTables); }
  // "id:levelId:moves" for every Level row, in order.
  static std::string Levels(LocalDatabase& db) {
    std::string out;
    for (const StoredRow& r : db.Query("from Level")) {
      out += (out.empty() ? "" : " ") + std::to_string(r.ID) + ":" + r.values[0] + ":" + r.values[1];
    }
    return out;
  }

  testing_support::TempDir dir;
  std::vector<std::string> logLines;
};

TEST_F(LocalDatabaseTest, OpensByNumberInTheDataFolderAndKeepsRowsAcrossRuns) {
  {
    auto db = Open();
    EXPECT_EQ(db->openState(), LocalDatabase::OpenState::CREATED);
    EXPECT_EQ(db->file(), dir / "2018.db");
    EXPECT_TRUE(db->Insert("Level", {db->NextId(), {"L001", "12"}}));
  }
  auto db = Open();
  EXPECT_EQ(db->openState(), LocalDatabase::OpenState::OPENED);
  EXPECT_EQ(Levels(*db), "1:L001:12");
}

// The operations are plain data, so that a table can mix them; the visitor in the test turns each
// into its LocalDatabase call.
struct Insert {
  std::int64_t id;
  std::string levelId, moves;
};
struct Update {
  std::int64_t id;
  std::string levelId, moves;
};
struct Delete {
  std::int64_t id;
};
struct DeleteAll {};
using Operation = std::variant<Insert, Update, Delete, DeleteAll>;

struct OperationStep {
  Operation operation;
  bool succeeds;
  std::string levelsAfter;
};

TEST_F(LocalDatabaseTest, InsertUpdateDeleteThroughATableOfOperations) {
  // One store runs through all the steps, so each expected listing builds on the one before. A
  // failing step repeats the previous listing, since it must change nothing.
  const std::vector<OperationStep> steps = {
      {Insert{1, "L001", "12"}, true, "1:L001:12"},
      {Insert{2, "L002", "30"}, true, "1:L001:12 2:L002:30"},
      {Insert{1, "L009", "1"}, false, "1:L001:12 2:L002:30"},  // the id is taken
      {Update{1, "L001", "9"}, true, "1:L001:9 2:L002:30"},
      {Update{7, "L007", "1"}, false, "1:L001:9 2:L002:30"},  // no such row
      {Delete{2}, true, "1:L001:9"},
      {Delete{2}, false, "1:L001:9"},
      {Insert{3, "L003", "5"}, true, "1:L001:9 3:L003:5"},
      {DeleteAll{}, true, ""},
      {Insert{4, "L004", "2"}, true, "4:L004:2"},
  };
  auto db = Open();
  engine::Log::SetEnabled(false);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool ok = std::visit(
        [&](const auto& op) {
          using T = std::decay_t<decltype(op)>;
          // Each instantiation keeps the one branch for its type. decay_t strips the const
          // reference first, without which no branch would match and nothing would be returned.
          if constexpr (std::is_same_v<T, Insert>) return db->Insert("Level", {op.id, {op.levelId, op.moves}});
          if constexpr (std::is_same_v<T, Update>) return db->Update("Level", {op.id, {op.levelId, op.moves}});
          if constexpr (std::is_same_v<T, Delete>) return db->Delete("Level", op.id);
          if constexpr (std::is_same_v<T, DeleteAll>) return db->DeleteAll("Level");
        },
        steps[i].operation);
    EXPECT_EQ(ok, steps[i].succeeds) << "step " << i;
    EXPECT_EQ(Levels(*db), steps[i].levelsAfter) << "step " << i;
  }
  engine::Log::SetEnabled(true);
  EXPECT_EQ(db->Count("from Level"), 1);
  EXPECT_EQ(db->Count("from Theme limit 0,1"), 0);
}

TEST_F(LocalDatabaseTest, QueriesBindTheirArgumentsSoQuotesAndWildcardsAreJustText) {
  auto db = Open();
  const std::vector<std::string> awkward = {"O'Brien", "50%", "%", "_", "a\"b", "x'); DROP TABLE Level; --", ""};
  std::int64_t id = 0;
  for (const std::string& value : awkward) ASSERT_TRUE(db->Insert("Level", {++id, {value, "m"}}));
  // Read as a pattern, both "50%" and "%" would match this row too; one hit for each value shows
  // they are compared as text.
  ASSERT_TRUE(db->Insert("Level", {++id, {"50 percent", "m"}}));
  for (const std::string& value : awkward) {
    const auto rows = db->Query("from Level where levelId==? limit 0,1", {value});
    ASSERT_EQ(rows.size(), 1u) << value;
    EXPECT_EQ(rows[0].values[0], value);
    EXPECT_EQ(db->Count("from Level where levelId==?", {value}), 1) << value;
  }
  EXPECT_EQ(db->Count("from Level"), static_cast<int>(awkward.size()) + 1) << "nothing was dropped";
}

TEST_F(LocalDatabaseTest, QueriesSelectInInsertionOrderWithOffsetAndCount) {
  auto db = Open();
  for (const char* levelId : {"a", "b", "a", "c", "a"}) ASSERT_TRUE(db->Insert("Level", {db->NextId(), {levelId, "1"}}));
  std::vector<std::int64_t> ids;
  // Rows 1, 3 and 5 hold "a"; the limit skips one and takes up to five, which leaves 3 and 5.
  for (const StoredRow& r : db->Query("from Level where levelId==? limit 1,5", {"a"})) ids.push_back(r.ID);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 5}));
  EXPECT_EQ(db->Count("from Level where levelId==? and moves==?", {"a", "1"}), 3);
  // The limit applies before the counting: five rows cut to one count as 1.
  EXPECT_EQ(db->Count("from Level limit 0,1"), 1);
}

TEST_F(LocalDatabaseTest, MalformedQueriesSelectNothingAndSay) {
  auto db = Open();
  ASSERT_TRUE(db->Insert("Level", {1, {"L001", "3"}}));
  EXPECT_TRUE(db->Query("from Level where levelId==?", {}).empty());
  EXPECT_EQ(db->Count("from Level; DELETE FROM Level"), 0);
  EXPECT_FALSE(db->Insert("Nothing", {2, {"x"}}));
  EXPECT_FALSE(db->Insert("Level", {2, {"only one value"}}));
  // One line for each of the four refused calls, so none of them fails silently.
  EXPECT_EQ(logLines.size(), 4u);
  EXPECT_EQ(db->Count("from Level"), 1);
}

TEST_F(LocalDatabaseTest, OneIdSequenceForAllTablesThatContinuesAcrossRuns) {
  {
    auto db = Open();
    EXPECT_EQ(db->NextId(), 1);
    // An id is used up once handed out, even though no row was written with it; the next run goes
    // on at 3.
    EXPECT_EQ(db->NextId(), 2);
  }
  auto db = Open();
  EXPECT_EQ(db->NextId(), 3);
}

TEST_F(LocalDatabaseTest, ATransactionLandsWholeOrNotAtAll) {
  auto db = Open();
  ASSERT_TRUE(db->Insert("Level", {1, {"L001", "12"}}));
  engine::Log::SetEnabled(false);
  EXPECT_FALSE(db->RunInTransaction([&] {
    db->Update("Level", {1, {"L001", "5"}});
    db->Insert("Theme", {2, {"TH002"}});
    return false;  // the body gives up
  }));
  // The body ignores the failed insert and returns true, yet the earlier update is undone as well:
  // a failed write inside is enough to stop the commit.
  EXPECT_FALSE(db->RunInTransaction([&] {
    db->Update("Level", {1, {"L001", "5"}});
    db->Insert("Level", {1, {"dup", "0"}});  // fails: the id is taken
    return true;
  }));
  engine::Log::SetEnabled(true);
  EXPECT_EQ(Levels(*db), "1:L001:12");
  EXPECT_EQ(db->Count("from Theme"), 0);

  EXPECT_TRUE(db->RunInTransaction([&] {
    const std::int64_t id = db->NextId();
    return db->Update("Level", {1, {"L001", "5"}}) && db->Insert("Theme", {id, {"TH002"}}) &&
           db->Count("from Theme") == 1;  // a transaction reads its own writes
  }));
  EXPECT_EQ(Levels(*db), "1:L001:5");
  EXPECT_EQ(db->Count("from Theme"), 1);
}

TEST_F(LocalDatabaseTest, ThreadsTakeTurnsSoAReadModifyWriteInATransactionIsOneUnit) {
  auto db = Open();
  ASSERT_TRUE(db->Insert("Level", {1, {"L001", "0"}}));
  auto raise = [&] {
    for (int i = 0; i < 200; ++i) {
      db->RunInTransaction([&] {
        // Reading and writing must share the transaction. Otherwise both threads could read 7 and
        // both write 8, losing a step; two threads of 200 rounds must end at exactly 400.
        const int moves = std::stoi(db->Query("from Level where levelId==?", {"L001"}).at(0).values[1]);
        return db->Update("Level", {1, {"L001", std::to_string(moves + 1)}});
      });
    }
  };
  std::thread other(raise);
  raise();
  other.join();
  EXPECT_EQ(Levels(*db), "1:L001:400");
}

struct DamagedCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
};

class DamagedStoreTest : public LocalDatabaseTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideUnderADatedNameAndAFreshStoreStarts) {
  const std::filesystem::path file = dir / "2018.db";
  GetParam().damage(file);
  // Taken before Open, since afterwards a new store stands at this path.
  const std::string before = ReadAll(file);

  auto db = Open();
  EXPECT_EQ(db->openState(), LocalDatabase::OpenState::MOVED_ASIDE);
  ASSERT_TRUE(db->movedAsideTo());
  EXPECT_EQ(db->movedAsideTo()->parent_path(), dir.path());
  EXPECT_TRUE(db->movedAsideTo()->filename().string().starts_with("2018.db.damaged-"));
  EXPECT_TRUE(ReadAll(*db->movedAsideTo()) == before) << "the old file is kept as it was";
  // Exactly one line is expected, so a damage function that uses LocalDatabase itself must not
  // cause any logging.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("2018.db.damaged-"), std::string::npos) << logLines[0];

  EXPECT_EQ(db->Count("from Level"), 0);
  EXPECT_TRUE(db->Insert("Level", {db->NextId(), {"L001", "3"}}));
  db.reset();
  EXPECT_EQ(Open()->openState(), LocalDatabase::OpenState::OPENED);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"NotADatabase", [](const auto& f) { WriteAll(f, "these are the player's notes, not a store\n"); }},
        DamagedCase{"CutOffDatabase",
                    [](const auto& f) {
                      {
                        // The rows hold 20000 bytes of text and more, so the cut to 4196 bytes
                        // surely loses some. The inner scope closes the store first, so that
                        // nothing is written after the cut.
                        auto db = LocalDatabase::Open(f.parent_path(), 2018, kTables);
                        for (int i = 0; i < 200; ++i) db->Insert("Level", {i + 1, {std::string(100, 'x'), "1"}});
                      }
                      std::filesystem::resize_file(f, 4096 + 100);
                    }},
        DamagedCase{"TableWithoutItsColumns",
                    [](const auto& f) {
                      sqlite3* raw = nullptr;
                      sqlite3_open(f.string().c_str(), &raw);
                      // A readable SQLite file, but its Level table lacks levelId and moves; a
                      // schema that does not fit counts as damage too.
                      sqlite3_exec(raw, "CREATE TABLE Level (ID INTEGER PRIMARY KEY, other TEXT)", nullptr, nullptr, nullptr);
                      sqlite3_close(raw);
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

TEST_F(LocalDatabaseTest, AStoreHeldByAnotherGameIsLeftAloneAndThisRunKeepsToMemory) {
  {
    auto db = Open();
    ASSERT_TRUE(db->Insert("Level", {1, {"L001", "12"}}));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "2018.db").string().c_str(), &other), SQLITE_OK);
  // Held until the COMMIT below, so Open meets a locked file. Being locked is not damage: the file
  // must not be moved aside, and rows go to memory instead.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

  auto db = Open();
  EXPECT_EQ(db->openState(), LocalDatabase::OpenState::IN_MEMORY);
  EXPECT_FALSE(db->movedAsideTo());
  EXPECT_TRUE(db->Insert("Level", {2, {"L002", "1"}})) << "the game plays on";
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Drops the in-memory rows with the lock already released, so the next Open reads the file and
  // finds L001 without L002.
  db.reset();
  EXPECT_EQ(Levels(*Open()), "1:L001:12") << "the file is untouched";
}

}  // namespace
