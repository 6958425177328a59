/*
 * Overwrites most of an embedded store's file while the service is stopped, then checks how two
 * ways of opening it differ. A direct open fails and leaves the file where it is, while a service
 * start renames it and serves from a fresh store. The direct open has to be checked before the
 * restart, since the restart moves the file away.
 */
#include <fstream>
#include <string>
#include <vector>

#include "cloud/tree_store.h"
#include "cloud_fixture.h"

namespace cloud {
namespace {

using DamagedStoreTest = CloudFixture;

std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(std::string(Service::kStoreFile) + ".damaged-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

TEST_F(DamagedStoreTest, IsKeptAsideAtStartAndAFreshStoreServes) {
  const auto data = dir.path() / "data";
  const Session player = SignIn("before@example.com");
  Value many = Value::object();
  for (int i = 0; i < 400; ++i) many["k" + std::to_string(i)] = std::string(100, 'x');
  ASSERT_EQ(Put("Users/" + player.uid, many.dump(), player.idToken).status, 200);
  StopService();
  const auto file = data / Service::kStoreFile;
  const auto size = std::filesystem::file_size(file);
  // More than two pages of 4096 bytes, so that over a page is left to overwrite after the first;
  // the 400 values alone hold 40000 bytes.
  ASSERT_GT(size, 8192u);
  {
    // Every page but the first (the schema) overwritten.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    // Opening with both in and out keeps the existing content, so the file's length stays the one
    // compared after the restart.
    damage.seekp(4096);
    const std::string garbage(size - 4096, '\xA5');
    damage.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  {
    std::string error;
    EXPECT_FALSE(OpenStore(data, &error)) << "the administrator's command must not move it";
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_TRUE(KeptAside(data).empty());
  }

  StartService();
  const auto aside = KeptAside(data);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(aside[0]), size);
  {
    // The service's threads append to logLines under this mutex.
    std::lock_guard lock(logMutex);
    const bool said = std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
      return line.find("kept as " + aside[0].filename().string()) != std::string::npos;
    });
    EXPECT_TRUE(said);
  }
  EXPECT_EQ(Get("Weekly/Sp").status, 200);
  const Session fresh = SignIn("after@example.com");
  EXPECT_EQ(Put("Users/" + fresh.uid + "/j", "1", fresh.idToken).status, 200);
}

}  // namespace
}  // namespace cloud
