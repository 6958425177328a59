/*
 * Checks that settings survive a save and reload, that a damaged file is dropped as a whole, and
 * that a failed save leaves the old file alone. Prefs is global: Open picks the file, the setters
 * change values in memory, and Save writes them out. The fixture collects log lines, because a
 * damaged file is reported there and not by a return value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::Prefs;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture goes
    // away.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
  }
  void TearDown() override {
    engine::Log::SetSink({});
    Prefs::Close();
  }
  testing_support::TempDir dir;
  std::filesystem::path file = dir / "prefs.txt";
  std::vector<std::string> logLines;
};

TEST_F(PrefsTest, RoundTripOfEveryKindAndAwkwardText) {
  Prefs::Open(file);
  Prefs::SetString("Settings", "1|1|0");
  // Tabs and line breaks also structure the file itself, so this key and value come back whole
  // only if they are escaped on writing.
  Prefs::SetString("odd\tkey", "line\nbreak \\ and tab\t and hair\u200Aspace");
  Prefs::SetInt("lang", 2);
  Prefs::SetFloat("volume", 0.25f);
  Prefs::SetString("empty", "");
  ASSERT_TRUE(Prefs::Save());

  Prefs::Close();
  // Closing and opening again forces the values to come from disk; without it the checks could be
  // answered from memory.
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetString("Settings"), "1|1|0");
  EXPECT_EQ(Prefs::GetString("odd\tkey"), "line\nbreak \\ and tab\t and hair\u200Aspace");
  EXPECT_EQ(Prefs::GetInt("lang"), 2);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
  // GetString could not tell a stored empty text from a missing key, so HasKey is asked.
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetInt("Settings", 7), 7) << "a value of another kind answers the fallback";
  Prefs::DeleteKey("lang");
  EXPECT_FALSE(Prefs::HasKey("lang"));
  EXPECT_TRUE(logLines.empty());
}

TEST_F(PrefsTest, DamagedFileOpensEmptyWithOneLineAndNextSaveReplacesIt) {
  Prefs::Open(file);
  Prefs::SetString("a", "1");
  Prefs::SetString("b", "2");
  ASSERT_TRUE(Prefs::Save());
  const std::string good = ReadAll(file);

  // Each content still differs from a good file in one way, and the third one holds every good
  // line. Even then nothing is kept: a is absent in all four cases.
  const std::string damaged[] = {
      good.substr(0, good.size() - 4),    // cut off
      "not a settings file\n",            // another format
      good + "s\tc\t3\n",                 // a line after the end
      std::string("\0\0\0\xff", 4),       // binary junk
  };
  for (const std::string& content : damaged) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    logLines.clear();
    // Opened without a Close in between, so the first pass also shows that values held in memory
    // are dropped.
    Prefs::Open(file);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(logLines.size(), 1u);
  }
  Prefs::SetString("fresh", "yes");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetString("fresh"), "yes");
}

TEST_F(PrefsTest, FailedSaveKeepsThePreviousFile) {
  Prefs::Open(file);
  Prefs::SetString("a", "1");
  ASSERT_TRUE(Prefs::Save());
  const std::string before = ReadAll(file);
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::create_directory(file.string() + ".tmp");
  Prefs::SetString("a", "2");
  EXPECT_FALSE(Prefs::Save());
  // The old bytes are intact because the new content goes to the temporary file first and replaces
  // the real one only once written.
  EXPECT_EQ(ReadAll(file), before);
}

}  // namespace
