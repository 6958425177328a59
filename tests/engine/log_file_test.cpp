/*
 * Checks the file that keeps warnings and errors: what goes in, how its size is held down and what
 * happens when it cannot be written. Each test points the log at a path in its own temporary
 * folder, logs some lines and reads the result from disk. The log's settings are global, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log file while it lives; the log as it was after.
class LogFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // An empty path and a zero limit detach the log from this test's folder before the folder's
    // own member is destroyed.
    engine::Log::KeepWarningsIn({}, 0);
    engine::Log::SetEnabled(true);
  }
  testing_support::TempDir dir;
  std::filesystem::path file = dir / "lumevard.log";
};

TEST_F(LogFileTest, WarningsAndErrorsReachTheFileWhileTheLogIsOff) {
  engine::Log::KeepWarningsIn(file, 4096);
  engine::Log::SetEnabled(false);
  engine::Log::Info("a level was built");
  engine::Log::Warning(">Row< data error occurred!");
  engine::Log::Error("the store cannot be read");
  // Read while the log still has the file in use, so the lines must have reached the disk without
  // any closing call.
  const std::string text = Read(file);
  EXPECT_EQ(text.find("a level was built"), std::string::npos);
  EXPECT_NE(text.find("[warning] >Row< data error occurred!\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[error] the store cannot be read\n"), std::string::npos) << text;
}

TEST_F(LogFileTest, AFullFileMovesAsideSoBothStayUnderTheLimitAndTheNewestLineIsKept) {
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the log takes over the file.
  std::ofstream(file) << "from an earlier run\n";
  engine::Log::KeepWarningsIn(file, 300);
  // The messages with their "[warning] " tags and line ends come to at least 1110 bytes, so a
  // limit of 300 is passed several times, not just once.
  for (int i = 0; i < 40; ++i) engine::Log::Warning("warning number " + std::to_string(i));
  engine::Log::Error(std::string(1000, 'x'));  // longer than the whole file may be
  engine::Log::Warning("the last one");
  EXPECT_LE(std::filesystem::file_size(file), 300u);
  EXPECT_LE(std::filesystem::file_size(dir / "lumevard.log.old"), 300u);
  EXPECT_NE(Read(file).find("the last one"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenLosesOnlyItsLines) {
  engine::Log::KeepWarningsIn(dir / "missing folder" / "lumevard.log", 4096);
  engine::Log::Error("nowhere to go");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing folder"));
}

}  // namespace
