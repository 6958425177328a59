/*
 * Checks how stored device settings are read back when the text or numbers are damaged, out of
 * range, missing or of the wrong kind, and how a locale name picks the language. The rule
 * throughout is that a bad value costs only itself and the reader still returns usable settings.
 * The prefs are closed around each test and no file is opened.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/prefs.h"
#include "presentation/stored_settings.h"
#include "presentation/system_language.h"

namespace lumevard {
namespace {

using engine::Prefs;

class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Close();
    // Swallows the log lines, so reading bad values on purpose does not clutter the test output.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  }
  void TearDown() override {
    engine::Log::SetSink({});
    Prefs::Close();
  }
};

TEST_F(StoredSettingsTest, SettingsTextIsReadByItsThreeParts) {
  struct Case {
    std::string_view stored;
    // `before` supplies the value for a part that cannot be read. With "5|-2|x" over 1, 1, 0 the 5
    // is held to 1, the -2 to 0, and the x keeps the 0. Text without exactly three parts changes
    // nothing.
    DeviceSettings before, after;
  } cases[] = {
      {"1|1|0", {0, 0, 1}, {1, 1, 0}},
      {"0|1|1", {}, {0, 1, 1}},
      {"5|-2|x", {}, {1, 0, 0}},            // held to 0..1; a letter keeps its setting
      {"x|y|z", {0, 0, 1}, {0, 0, 1}},
      {" 0|1|1", {}, {1, 1, 1}},            // a blank makes it no number
      {"99999999999|0|1", {}, {1, 0, 1}},   // too large to read
      {"1|0", {}, {1, 1, 0}},               // two parts: ignored whole
      {"0|0|1|1", {}, {1, 1, 0}},
      {"", {0, 1, 1}, {0, 1, 1}},
      {"||", {}, {1, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSettingsText(c.stored, c.before), c.after) << c.stored;
  EXPECT_EQ(SettingsText({0, 1, 1}), "0|1|1");
  // What is written must read back unchanged, here with values that differ from the defaults
  // passed in.
  EXPECT_EQ(ReadSettingsText(SettingsText({1, 0, 1}), {}), (DeviceSettings{1, 0, 1}));
}

TEST_F(StoredSettingsTest, AFirstRunFindsNothingStored) {
  const StoredDeviceSettings stored = ReadStoredDeviceSettings();
  EXPECT_EQ(stored.settings, (DeviceSettings{1, 1, 0}));
  // The optionals keep "never stored" apart from a stored 0, which is a valid mark and a valid
  // language.
  EXPECT_FALSE(stored.rateMark.has_value());
  EXPECT_FALSE(stored.languageIndex.has_value());
  EXPECT_FALSE(stored.playmodeAsked);
}

TEST_F(StoredSettingsTest, StoredValuesAreHeldInRange) {
  struct Case {
    int lang, rate;
    int expectedLang, expectedRate;
  } cases[] = {{1, 1, 1, 1}, {7, 5, 2, 1}, {-1, -3, 0, 0}, {2, 0, 2, 0}};
  for (const Case& c : cases) {
    // Clears the keys of the previous row, so each row is read on its own.
    Prefs::DeleteAll();
    Prefs::SetString("Settings", "0|1|1");
    Prefs::SetInt("lang", c.lang);
    Prefs::SetInt("rate", c.rate);
    Prefs::SetInt("pma", 0);  // only its presence counts
    const StoredDeviceSettings stored = ReadStoredDeviceSettings();
    EXPECT_EQ(stored.settings, (DeviceSettings{0, 1, 1}));
    // An empty optional is unequal to any number, so this also proves that the value was found. A
    // stored 7 is held to 2 and -1 to 0.
    EXPECT_EQ(stored.languageIndex, c.expectedLang) << c.lang;
    EXPECT_EQ(stored.rateMark, c.expectedRate) << c.rate;
    EXPECT_TRUE(stored.playmodeAsked);
  }
}

TEST_F(StoredSettingsTest, SettingsOfTheWrongKindAreIgnored) {
  // A number where text is expected is treated like a missing entry, so the defaults 1, 1, 0 come
  // back.
  Prefs::SetInt("Settings", 101);
  EXPECT_EQ(ReadStoredDeviceSettings().settings, (DeviceSettings{1, 1, 0}));
}

// Only the language part at the front decides, in upper or lower case, and it must end there or be
// followed by a separator such as "_", "-" or "@". So "tr@latin" gives 2, while "trk" and "zhx_CN"
// merely begin alike and give 0, as does an empty name.
TEST(SystemLanguage, ChineseAndTurkishLocalesPickTheirLanguage) {
  struct Case {
    std::string_view locale;
    int languageIndex;
  } cases[] = {
      {"zh_CN.UTF-8", 1}, {"zh_TW", 1}, {"zh-Hant", 1}, {"ZH_hk", 1}, {"zh", 1},
      {"tr_TR.UTF-8", 2}, {"tr", 2},    {"tr@latin", 2},
      {"en_US.UTF-8", 0}, {"de_DE", 0}, {"C", 0},       {"POSIX", 0}, {"", 0}, {"trk", 0}, {"zhx_CN", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageIndexForLocale(c.locale), c.languageIndex) << c.locale;
}

}  // namespace
}  // namespace lumevard
