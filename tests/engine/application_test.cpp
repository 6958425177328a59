/*
 * Checks the Application calls that deal with the system around the game: the user's locale,
 * opening links, the data folder, and the frame rate and quit request passed to the runtime. The
 * locale is read through a lookup function, so its table needs no change to the real environment.
 * Tests that do change variables set them back afterwards. Links are only noted unless real
 * opening is switched on, which one test does for a single call.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <string>

#include "engine/runtime.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

using engine::Application;

struct LocaleCase {
  const char* what;
  std::map<std::string, std::string> environment;
  std::string locale;
};

// gtest finds this by the argument's type and prints the case's name instead of its raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.what; }

class SystemLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocaleTest, NamesTheUsersLanguage) {
  const auto& env = GetParam().environment;
  EXPECT_EQ(Application::LocaleOf([&](const char* name) {
              auto it = env.find(name);
              // An unset variable reads as an empty string, so the code under test cannot tell the
              // two apart.
              return it == env.end() ? std::string() : it->second;
            }),
            GetParam().locale);
}

// LC_ALL and LC_MESSAGES each come before LANG, and the first entry of the LANGUAGE list before
// LANG, so "zh_TW:en" gives "zh_TW". A C locale yields no name even when LANGUAGE is set.
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLocaleTest,
    ::testing::Values(LocaleCase{"lc_all_first", {{"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "tr_TR.UTF-8"},
                      LocaleCase{"messages_before_lang", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_GB"}}, "zh_CN.UTF-8"},
                      LocaleCase{"language_list_wins", {{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}}, "zh_TW"},
                      LocaleCase{"plain_c_names_none", {{"LANGUAGE", "tr"}, {"LANG", "C.UTF-8"}}, ""},
                      LocaleCase{"nothing_set", {}, ""}),
    testing_support::CaseName<LocaleCase>);

// The scheme is matched without regard to case, something must follow the slashes, and a blank or
// line break anywhere refuses the link.
TEST(Application, OnlyWebAndStoreLinksAreOpened) {
  for (const char* good : {"https://sovanteel.example/lumevard", "HTTP://example.org", "market://details?id=com.sovanteel.lumevard"})
    EXPECT_TRUE(Application::IsOpenableUrl(good)) << good;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://", "http://x\n--help",
                          "-https://x", "ftp://example.org", ""})
    EXPECT_FALSE(Application::IsOpenableUrl(bad)) << bad;

  // The list is shared by the whole process, so only its growth is compared. Two calls add one
  // entry, since a refused link is not noted.
  const std::size_t before = Application::openedUrls().size();
  EXPECT_TRUE(Application::OpenURL("market://details?id=com.sovanteel.lumevard"));
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  ASSERT_EQ(Application::openedUrls().size(), before + 1) << "tests only note the link";
  EXPECT_EQ(Application::openedUrls().back(), "market://details?id=com.sovanteel.lumevard");
}

// A stand-in desktop opener that writes down the one argument it was given.
TEST(Application, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  testing_support::TempDir dir;
  const std::filesystem::path got = dir / "got";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes its first argument and the argument count to a temporary name and then
    // renames it, so the file waited for below is complete as soon as it exists.
    script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << got.string() << ".tmp' && mv '" << got.string()
           << ".tmp' '" << got.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  // The folder goes in front of the old PATH so that this xdg-open is found before an installed
  // one.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);
  Application::SetOpenUrlsForReal(true);
  // The link has shell syntax but no blanks, so it passes the link check. A shell would expand it
  // and create the file looked for at the end.
  const std::string url = "https://example.org/?q=$(touch${IFS}pwned);echo";
  EXPECT_TRUE(Application::OpenURL(url));
  Application::SetOpenUrlsForReal(false);
  ::setenv("PATH", path.c_str(), 1);
  // The opener runs on its own after OpenURL returns, so the test waits for its file, up to two
  // seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(got); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(got);
  std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, url + "|1");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Application, QuitAndFrameRateReachTheRuntime) {
  engine::Runtime runtime;
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(runtime.targetFrameRate, 30);
  Application::Quit();
  EXPECT_TRUE(runtime.quitRequested());
}

TEST(Application, RelativeXdgDataHomeIsIgnored) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because a later setenv may invalidate the pointer from getenv.
  const std::string saved = xdg ? xdg : "";
  ::setenv("XDG_DATA_HOME", "relative/data", 1);
  const std::filesystem::path folder = Application::DefaultDataFolder();
  EXPECT_EQ(folder.filename(), "lumevard");
  EXPECT_NE(folder.parent_path(), std::filesystem::path("relative/data"));
  // A variable that was unset is removed again, since an empty one is not the same state.
  if (xdg) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
