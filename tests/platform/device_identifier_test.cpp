/*
 * Writes small machine id files into a temporary folder and checks what is read from them and the
 * identifier derived. ReadMachineId takes the candidate paths in order and returns the first valid
 * id; DeviceIdentifierFrom combines that id, or the host name when there is none, with the game's
 * name into 16 hex digits.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "platform/device_identifier.h"
#include "support/temp_dir.h"

namespace {

using platform::DeviceIdentifierFrom;
using platform::ReadMachineId;

// The form ReadMachineId returns: 32 lower-case hex digits. Upper case and surrounding blanks in a
// file are normalised to it.
constexpr const char* kMachineId = "0123456789abcdef0123456789abcdef";

class DeviceIdentifierTest : public ::testing::Test {
 protected:
  // The log switch is global, so TearDown has to turn it back on for whatever test runs next in
  // this process.
  void SetUp() override { engine::Log::SetEnabled(false); }
  void TearDown() override { engine::Log::SetEnabled(true); }
  std::filesystem::path File(const std::string& name, const std::string& content) {
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the path is handed back.
    std::ofstream(dir / name) << content;
    return dir / name;
  }
  testing_support::TempDir dir;
};

TEST_F(DeviceIdentifierTest, ReadsTheFirstValidMachineIdOfTheCandidates) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;  // name, content; "" name: missing
    std::optional<std::string> machineId;
  };
  const std::vector<Case> cases = {
      {{{"etc", std::string(kMachineId) + "\n"}}, kMachineId},
      {{{"etc", "  0123456789ABCDEF0123456789ABCDEF  \n"}}, kMachineId},
      {{{"", ""}, {"dbus", kMachineId}}, kMachineId},                  // first file missing
      {{{"etc", "uninitialized\n"}, {"dbus", kMachineId}}, kMachineId},  // first boot placeholder
      {{{"etc", ""}, {"dbus", std::string(32, '0')}}, std::nullopt},    // empty, all zero
      {{{"etc", "0123456789abcdef"}}, std::nullopt},                    // too short
      {{{"etc", "0123456789abcdef0123456789abcdeg"}}, std::nullopt},    // not hex
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::filesystem::path> candidates;
    for (const auto& [name, content] : cases[i].files) {
      // The case number keeps the files apart, as all cases share one folder: "etc" becomes etc0,
      // etc1 and so on.
      candidates.push_back(name.empty() ? dir / "missing" : File(name + std::to_string(i), content));
    }
    EXPECT_EQ(ReadMachineId(candidates), cases[i].machineId) << "case " << i;
  }
}

TEST_F(DeviceIdentifierTest, StablePerMachineAndGameAndNeverEmpty) {
  const auto machine = File("machine-id", kMachineId);
  const auto other = File("other-id", "fedcba9876543210fedcba9876543210");
  const std::string id = DeviceIdentifierFrom({machine}, "host", "com.sovanteel.lumevard");

  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DeviceIdentifierFrom({machine}, "another-host", "com.sovanteel.lumevard"), id) << "the machine id decides";
  EXPECT_NE(DeviceIdentifierFrom({other}, "host", "com.sovanteel.lumevard"), id);
  EXPECT_NE(DeviceIdentifierFrom({machine}, "host", "com.other.game"), id) << "each game gets its own";
  EXPECT_EQ(id.find(kMachineId), std::string::npos) << "the machine id itself never shows";
}

TEST_F(DeviceIdentifierTest, WithoutAMachineIdTheHostNameGivesAStableIdentifier) {
  const std::vector<std::filesystem::path> none = {dir / "missing"};
  const std::string id = DeviceIdentifierFrom(none, "host", "com.sovanteel.lumevard");
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(DeviceIdentifierFrom(none, "host", "com.sovanteel.lumevard"), id);
  EXPECT_NE(DeviceIdentifierFrom(none, "other-host", "com.sovanteel.lumevard"), id);
  // Neither source gives anything here, yet the result still has its full length.
  EXPECT_EQ(DeviceIdentifierFrom(none, "", "com.sovanteel.lumevard").size(), 16u) << "never empty";
}

}  // namespace
