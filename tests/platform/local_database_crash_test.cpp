#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/local_database.h"
#include "support/temp_dir.h"

namespace {

using platform::LocalDatabase;

const std::vector<platform::TableSchema> kTables = {{"User", {"linearUnlocked"}}, {"LevelInfo", {"levelId", "moveCount"}}};

// A writer in a child process that is killed with SIGKILL; the parent reopens the store.
class KilledWriterTest : public ::testing::Test {
 protected:
  // Runs `write` in a child that reports progress on the pipe; returns once the child is dead.
  template <class Write>
  void KillWhen(Write write, int reportsBeforeKill, std::vector<std::string>& reports) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      alarm(30);  // a child that never gets killed still ends, so the parent cannot wait forever
      auto db = LocalDatabase::Open(dir.path(), 2018, kTables);
      write(*db, [&](const std::string& line) {
        const std::string out = line + "\n";
        if (::write(pipeFds[1], out.data(), out.size()) < 0) _exit(1);
      });
      for (;;) pause();
    }
    close(pipeFds[1]);
    std::string pending;
    char c;
    while (static_cast<int>(reports.size()) < reportsBeforeKill && read(pipeFds[0], &c, 1) == 1) {
      if (c == '\n') {
        reports.push_back(pending);
        pending.clear();
      } else {
        pending += c;
      }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  testing_support::TempDir dir;
};

TEST_F(KilledWriterTest, AWriterKilledInsideATransactionLeavesTheLastCommittedState) {
  std::vector<std::string> reports;
  KillWhen(
      [](LocalDatabase& db, auto report) {
        db.Insert("User", {1, {"4"}});
        db.Insert("LevelInfo", {2, {"L004", "17"}});
        report("committed");
        db.RunInTransaction([&] {
          db.Update("User", {1, {"5"}});
          for (int i = 0; i < 500; ++i) db.Insert("LevelInfo", {100 + i, {"L" + std::to_string(i), "1"}});
          report("inside");
          for (;;) pause();  // killed here, before the commit
          return true;
        });
      },
      2, reports);
  ASSERT_EQ(reports, (std::vector<std::string>{"committed", "inside"}));

  auto db = LocalDatabase::Open(dir.path(), 2018, kTables);
  EXPECT_EQ(db->openState(), LocalDatabase::OpenState::OPENED);
  const auto user = db->Query("from User");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].values[0], "4");
  EXPECT_EQ(db->Count("from LevelInfo"), 1);
  EXPECT_TRUE(db->Insert("LevelInfo", {3, {"L005", "9"}})) << "the store takes writes again";
}

TEST_F(KilledWriterTest, AWriterKilledDuringABurstLosesNoAcknowledgedSaveAndTearsNone) {
  // Each save raises the unlocked index and adds that level's row in one transaction, as saving a
  // solved level does; the child reports every save that returned.
  std::vector<std::string> reports;
  KillWhen(
      [](LocalDatabase& db, auto report) {
        db.Insert("User", {1, {"0"}});
        for (int level = 1;; ++level) {
          const bool saved = db.RunInTransaction([&] {
            return db.Update("User", {1, {std::to_string(level)}}) &&
                   db.Insert("LevelInfo", {level + 1, {"L" + std::to_string(level), "1"}});
          });
          if (saved) report(std::to_string(level));
        }
      },
      40, reports);
  ASSERT_EQ(reports.size(), 40u);

  auto db = LocalDatabase::Open(dir.path(), 2018, kTables);
  const int unlocked = std::stoi(db->Query("from User")[0].values[0]);
  EXPECT_GE(unlocked, 40) << "every acknowledged save is there";
  EXPECT_EQ(db->Count("from LevelInfo"), unlocked) << "the index and the level rows moved together";
  EXPECT_EQ(db->Count("from LevelInfo where levelId==?", {"L" + std::to_string(unlocked)}), 1);
}

}  // namespace
