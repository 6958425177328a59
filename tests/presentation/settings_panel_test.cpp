/*
 * Taps the buttons of a fully built settings panel in a headless game scene and checks what each
 * tap leaves behind: the button's look, the values in the prefs file, the analytics report and the
 * state of the profile and sound. A test first stores the values it needs, then builds the scene
 * over the same folder, starts it, and only then taps. Taps go through the touch dispatcher, so
 * position and covering objects matter. Prefs, input, audio output and analytics are process-wide,
 * so a scene resets them when built and detaches them when destroyed.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/analytics.h"
#include "presentation/custom_input_manager.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_button_handler.h"
#include "presentation/settings_manager.h"
#include "presentation/settings_panel_builder.h"
#include "presentation/sound_bank.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using engine::Prefs;
using ButtonType = SettingsManager::SettingsButtonType;

// The game scene as far as the settings screen goes: the manager object with the profile, the
// themes, the touch dispatcher and the settings, the sound bank, the two time-and-moves displays
// and the settings panel on its screen. Built inactive and started as the loader starts it.
class SettingsPanelScene {
 public:
  // With `screenShown` false the settings screen stays inactive through start-up, which lets a
  // test look at buttons that were never displayed. Width and height are the size of the simulated
  // screen.
  explicit SettingsPanelScene(const std::filesystem::path& dataFolder, bool screenShown = true, int width = 360,
                              int height = 640)
      : driver(width, height) {
    // These four services are static, so whatever an earlier test left in them is replaced before
    // the first component is created.
    engine::Input::Reset();
    // Store leaves the prefs open. Closing and opening again makes the scene begin from the file,
    // as a new run of the game would.
    Prefs::Close();
    Prefs::Open(dataFolder / "prefs.txt");
    platform::Analytics::SetFolder(dataFolder);
    auto silent = std::make_unique<engine::SilentAudioOutput>();
    // The raw pointer has to be taken before the move, which leaves `silent` empty.
    output = silent.get();
    engine::AudioOutput::Install(std::move(silent));
    scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::Object* manager = scene.CreateObject("Manager");
    profile = manager->AddComponent<UserManager>(dataFolder);
    manager->AddComponent<LevelManager>();
    manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
    themes = manager->AddComponent<ThemeHandler>();
    manager->AddComponent<CustomInputManager>();
    settings = manager->AddComponent<SettingsManager>();
    engine::Object* music = scene.CreateObject("Music");
    sfx = scene.CreateObject("Sound Effects");
    // The bank puts the audio sources on both objects, so it must run before the music source is
    // looked up on the next line.
    BuildSoundBank(*music, *sfx);
    musicSource = music->GetComponent<engine::AudioSource>();
    // The references are filled in while the scene is still inactive, so they are in place when
    // Start lets the settings run.
    settings->musicObj = music;
    settings->sfxObj = sfx;
    settings->timeAndMoveLevel = timeAndMoveLevel = scene.CreateObject("Level Time And Moves");
    settings->timeAndMoveGame = timeAndMoveGame = scene.CreateObject("Game Time And Moves");
    screen = scene.CreateObject("Settings Screen");
    screen->SetActive(screenShown);
    // The builder gets the settings object because the buttons are found through it afterwards, by
    // way of `settingsButtons` and `creditsPopup`.
    panel = BuildSettingsPanel(*screen, *settings);
  }
  // The body runs before the members are destroyed, so the services are detached while the driver
  // and its scene still exist. The scene is a local of the test body and therefore also goes
  // before the fixture's folder.
  ~SettingsPanelScene() {
    platform::Analytics::SetFolder({});
    Prefs::Close();
    engine::AudioOutput::Install(nullptr);
    engine::Input::Reset();
  }
  SettingsPanelScene(const SettingsPanelScene&) = delete;
  SettingsPanelScene& operator=(const SettingsPanelScene&) = delete;

  // Activates the scene and runs one frame, so start-up is done when a test begins to look.
  // Between the constructor and this call a test may still add objects or list further buttons.
  void Start() {
    scene.SetActive(true);
    driver.Step();
  }

  // The enum value is the index into the list. `at` throws for a type the list does not reach, but
  // an entry inside the list can still be null once a test has padded it.
  SettingsButtonHandler* Button(ButtonType type) const {
    return settings->settingsButtons.at(static_cast<std::size_t>(type));
  }
  void Tap(ButtonType type) { Tap(Button(type)->object()); }
  // Touches the place where the object is, not the object itself. Whatever lies on top there
  // receives the touch, which the credits test makes use of.
  void Tap(engine::Object& target) { driver.Tap(target.transform().position().xy()); }
  engine::SpritePtr SpriteOf(ButtonType type) const {
    return Button(type)->GetComponent<engine::SpriteRenderer>()->sprite;
  }
  engine::Color ColorOf(ButtonType type) const { return Button(type)->GetComponent<engine::SpriteRenderer>()->color; }
  // Reads the text of the first child, so it only suits buttons whose first child carries a text
  // mesh, such as the two sign-in buttons.
  const std::string& TextOf(ButtonType type) const {
    return Button(type)->object().child(0)->GetComponent<engine::TextMesh>()->text;
  }
  // The active and inactive colours come from the theme in use, looked up by the button's tier, so
  // the colour checks hold for whichever theme is current.
  const ThemeContainer::ButtonEventColors& Tier(ButtonType type) const {
    return themes->currentTheme->buttonEventColors.at(static_cast<std::size_t>(Button(type)->buttonTier));
  }

  // Must stay above `scene`, whose initialiser calls it: members are initialised in the order of
  // their declaration.
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Game", false);
  // Plain pointers for looking things up; this class deletes none of them.
  engine::SilentAudioOutput* output = nullptr;
  UserManager* profile = nullptr;
  ThemeHandler* themes = nullptr;
  SettingsManager* settings = nullptr;
  engine::Object* sfx = nullptr;
  engine::AudioSource* musicSource = nullptr;
  engine::Object* timeAndMoveLevel = nullptr;
  engine::Object* timeAndMoveGame = nullptr;
  engine::Object* screen = nullptr;
  engine::Object* panel = nullptr;
};

class SettingsPanelTest : public ::testing::Test {
 protected:
  // Has to be called before the scene is built, since start-up is when stored values are taken
  // over. Save writes the value out to the file that the scene opens.
  void Store(std::string_view key, std::string_view value) {
    Prefs::Open(dir / "prefs.txt");
    Prefs::SetString(key, value);
    Prefs::Save();
  }
  // Stores a number as a number. The kind matters, because the prefs are read back by separate
  // text and number calls.
  void Store(std::string_view key, int value) {
    Prefs::Open(dir / "prefs.txt");
    Prefs::SetInt(key, value);
    Prefs::Save();
  }
  // What a restart of the game reads from the disk, as text.
  std::string StoredOnDisk(std::string_view key) {
    // Closing and reopening makes the answer come from the file, so a click that forgot to store
    // its value is noticed.
    Prefs::Close();
    Prefs::Open(dir / "prefs.txt");
    if (!Prefs::HasKey(key)) return "(absent)";
    // Serves as the fallback for a key that holds no text. If it comes back, the key holds a
    // number, which is then read as one: a stored 1 gives "1".
    constexpr std::string_view kNotText = "\x01";
    const std::string text = Prefs::GetString(key, kNotText);
    return text == kNotText ? std::to_string(Prefs::GetInt(key)) : text;
  }

  // The settings changes reported to the first analytics service, as "label value".
  std::vector<std::string> SettingsEvents() const {
    // The service file holds one JSON report per line, kept here in the order written. A report
    // with label "Music" and value 0 becomes "Music 0", and other categories or actions are
    // skipped. With no file yet the loop never runs and the list is empty.
    std::vector<std::string> events;
    std::ifstream in(dir / platform::Analytics::kFirstServiceFile);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json report = nlohmann::json::parse(line);
      if (report.value("category", "") == "Settings" && report.value("action", "") == "Change Settings")
        events.push_back(report["label"].get<std::string>() + " " + std::to_string(report["value"].get<int>()));
    }
    return events;
  }

  // Holds both the prefs file and the analytics file of one test, so no test sees another's
  // values.
  testing_support::TempDir dir;
};

// One click on a settings button of the built panel, through the touch dispatcher.
struct ButtonRow {
  const char* what;
  ButtonType type;
  // After the click: the stored device settings and one more key with its value.
  const char* settings;
  // "(absent)" as the expected value means that the click must not have created the key.
  const char* key;
  const char* keyValue;
  // The analytics report ("label value"), empty for none.
  const char* event;
  // The phase the button shows, and which of the settings' sprites (none: not checked).
  ButtonPhase phase;
  enum class Shown { NOTHING_CHECKED, RADIO_CHOSEN, RATED } shown;
  // Further checks for this row alone; may be left empty, which the test tests for before calling
  // it.
  std::function<void(const SettingsPanelScene&)> more;
};

class SettingsButtonRows : public SettingsPanelTest, public ::testing::WithParamInterface<ButtonRow> {};

// Each row gets its own folder and scene, so a row sees the effect of a single click from the
// first-run defaults and not the sum of the rows before it.
TEST_P(SettingsButtonRows, AClickChangesItsSettingStoresItAndShowsIt) {
  const ButtonRow& row = GetParam();
  // Fixes the starting language, so the language row must go from 0 to 1 and the facebook row can
  // compare with the texts of language 0.
  Store("lang", 0);
  SettingsPanelScene game(dir.path());
  game.Start();
  game.Tap(row.type);

  EXPECT_EQ(StoredOnDisk("Settings"), row.settings);
  EXPECT_EQ(StoredOnDisk(row.key), row.keyValue);
  // The whole list is compared, so a second report, or any report from a row that expects none,
  // fails too.
  EXPECT_EQ(SettingsEvents(), std::string(row.event).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.event});
  SettingsButtonHandler* button = game.Button(row.type);
  EXPECT_EQ(button->buttonPhase, row.phase);
  // Sign-in buttons are left out because their colours are not compared with the tier colours.
  if (!button->IsSocial()) {
    const auto& tier = game.Tier(row.type);
    EXPECT_EQ(game.ColorOf(row.type), row.phase == ButtonPhase::ACTIVE ? tier.active : tier.deactive);
  }
  // In both sprite pairs index 1 is the chosen or rated look and index 0 the plain one.
  switch (row.shown) {
    case ButtonRow::Shown::RADIO_CHOSEN: EXPECT_EQ(game.SpriteOf(row.type), game.settings->toggleSprites[1]); break;
    case ButtonRow::Shown::RATED: EXPECT_EQ(game.SpriteOf(row.type), game.settings->rateSprites[1]); break;
    case ButtonRow::Shown::NOTHING_CHECKED: break;
  }
  if (row.more) row.more(game);
}

// The settings text is music, sound and play mode in that order, starting from 1, 1 and 0. Music
// off therefore gives "0|1|0" and challenge "1|1|1". Rows that touch none of the three expect the
// key to be absent, as it is only written when one of them is set.
const ButtonRow kButtonRows[] = {
    {"music off", ButtonType::MUSIC, "0|1|0", "pma", "(absent)", "Music 0", ButtonPhase::DEACTIVE, ButtonRow::Shown::NOTHING_CHECKED,
     [](const SettingsPanelScene& g) {
       EXPECT_FALSE(g.settings->musicEnabled());
       EXPECT_FLOAT_EQ(g.musicSource->volume, 0);
       EXPECT_TRUE(g.musicSource->isPlaying()) << "only the volume follows the setting";
     }},
    {"sound off", ButtonType::SOUND, "1|0|0", "pma", "(absent)", "Sound 0", ButtonPhase::DEACTIVE, ButtonRow::Shown::NOTHING_CHECKED,
     [](const SettingsPanelScene& g) {
       EXPECT_FALSE(g.settings->soundEffectsEnabled());
       for (auto* source : g.sfx->GetComponents<engine::AudioSource>()) EXPECT_FLOAT_EQ(source->volume, 0);
       // The two switches are independent: turning the effects off leaves the music at full
       // volume.
       EXPECT_FLOAT_EQ(g.musicSource->volume, 1);
     }},
    {"challenge", ButtonType::CHALLENGE, "1|1|1", "pma", "1", "Play Mode 1", ButtonPhase::ACTIVE, ButtonRow::Shown::RADIO_CHOSEN,
     [](const SettingsPanelScene& g) {
       EXPECT_EQ(g.settings->playmode, 1);
       // Choosing one radio must also clear the other, so both sprites are checked.
       EXPECT_EQ(g.SpriteOf(ButtonType::SOFT), g.settings->toggleSprites[0]);
       EXPECT_TRUE(g.profile->isPlaymodeAsked);
       EXPECT_TRUE(g.timeAndMoveLevel->activeSelf());
       EXPECT_TRUE(g.timeAndMoveGame->activeSelf());
     }},
    {"soft", ButtonType::SOFT, "1|1|0", "pma", "1", "Play Mode 0", ButtonPhase::ACTIVE, ButtonRow::Shown::RADIO_CHOSEN,
     [](const SettingsPanelScene& g) {
       EXPECT_EQ(g.settings->playmode, 0);
       EXPECT_EQ(g.SpriteOf(ButtonType::CHALLENGE), g.settings->toggleSprites[0]);
       EXPECT_TRUE(g.profile->isPlaymodeAsked) << "choosing the mode it was in still counts as asked";
       EXPECT_FALSE(g.timeAndMoveGame->activeSelf());
     }},
    {"language", ButtonType::LANGUAGE, "(absent)", "lang", "1", "Language 1", ButtonPhase::ACTIVE, ButtonRow::Shown::NOTHING_CHECKED,
     [](const SettingsPanelScene& g) {
       EXPECT_EQ(g.settings->languageIndex, LumevardLocalization::CHINESE);
       // The texts have to change within the same click, without the screen being opened again.
       EXPECT_EQ(g.Button(ButtonType::LANGUAGE)->object().FindChild("Label")->GetComponent<engine::TextMesh>()->text,
                 LumevardLocalization::Text(LumevardLocalization::CHINESE, "language"));
       EXPECT_EQ(g.TextOf(ButtonType::FACEBOOK), LumevardLocalization::Text(LumevardLocalization::CHINESE, "facebookLogin"));
       EXPECT_EQ(g.TextOf(ButtonType::GOOGLE_PLUS), LumevardLocalization::Text(LumevardLocalization::CHINESE, "googleLogin"));
     }},
    {"rate", ButtonType::RATE, "(absent)", "rate", "1", "Rate 1", ButtonPhase::ACTIVE, ButtonRow::Shown::RATED,
     [](const SettingsPanelScene&) {
       EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=com.sovanteel.lumevard");
     }},
    {"credits", ButtonType::CREDITS, "(absent)", "rate", "(absent)", "Credits 1", ButtonPhase::ACTIVE, ButtonRow::Shown::NOTHING_CHECKED,
     [](const SettingsPanelScene& g) { EXPECT_TRUE(g.settings->creditsPopup->activeInHierarchy()); }},
    {"facebook", ButtonType::FACEBOOK, "(absent)", "lang", "0", "", ButtonPhase::ACTIVE, ButtonRow::Shown::NOTHING_CHECKED,
     [](const SettingsPanelScene& g) {
       EXPECT_EQ(g.TextOf(ButtonType::FACEBOOK), LumevardLocalization::Text(0, "facebookLogin")) << "still a guest";
     }},
};
INSTANTIATE_TEST_SUITE_P(Rows, SettingsButtonRows, ::testing::ValuesIn(kButtonRows), testing_support::CaseName<ButtonRow>);

// Two presses of music go off and on again. Three presses of language pass through all three, from
// 2 over 0 and 1 back to 2, which covers the step from the last index to the first.
TEST_F(SettingsPanelTest, TogglesAndTheLanguageComeBackAfterAFullRound) {
  Store("lang", 2);
  SettingsPanelScene game(dir.path());
  game.Start();
  for (int press = 0; press < 2; ++press) game.Tap(ButtonType::MUSIC);
  EXPECT_EQ(game.Button(ButtonType::MUSIC)->buttonPhase, ButtonPhase::ACTIVE);
  EXPECT_TRUE(game.settings->musicEnabled());
  EXPECT_EQ(game.ColorOf(ButtonType::MUSIC), game.Tier(ButtonType::MUSIC).active);
  for (int press = 0; press < 3; ++press) game.Tap(ButtonType::LANGUAGE);
  EXPECT_EQ(game.settings->languageIndex, LumevardLocalization::TURKISH);
  EXPECT_EQ(game.TextOf(ButtonType::GOOGLE_PLUS), LumevardLocalization::Text(LumevardLocalization::TURKISH, "googleLogin"));
  EXPECT_EQ(StoredOnDisk("Settings"), "1|1|0");
}

// The stored "0|1|1" means music off, sound on and challenge mode. Phases, sprites and texts must
// be right while the screen is still inactive; the colours are only checked once it is shown.
TEST_F(SettingsPanelTest, StartUpShowsTheStoredSettingsOnAScreenNeverShown) {
  Store("Settings", "0|1|1");
  Store("rate", 7);
  Store("lang", 1);
  SettingsPanelScene game(dir.path(), false);
  game.Start();
  EXPECT_EQ(game.Button(ButtonType::MUSIC)->buttonPhase, ButtonPhase::DEACTIVE);
  EXPECT_EQ(game.Button(ButtonType::SOUND)->buttonPhase, ButtonPhase::ACTIVE);
  EXPECT_EQ(game.SpriteOf(ButtonType::SOFT), game.settings->toggleSprites[0]);
  EXPECT_EQ(game.SpriteOf(ButtonType::CHALLENGE), game.settings->toggleSprites[1]);
  EXPECT_EQ(game.SpriteOf(ButtonType::RATE), game.settings->rateSprites[1]) << "a stored 7 counts as rated";
  EXPECT_EQ(game.TextOf(ButtonType::FACEBOOK), LumevardLocalization::Text(LumevardLocalization::CHINESE, "facebookLogin"));

  // No frame is run after this, so the colours must be set by the activation itself.
  game.screen->SetActive(true);
  EXPECT_EQ(game.ColorOf(ButtonType::MUSIC), game.Tier(ButtonType::MUSIC).deactive) << "coloured when first shown";
  EXPECT_EQ(game.ColorOf(ButtonType::SOUND), game.Tier(ButtonType::SOUND).active);
}

// Nothing is stored here, so the looks come from the defaults: mode 0 and no rate mark.
TEST_F(SettingsPanelTest, AFirstRunShowsSoftChosenAndTheRateStarEmpty) {
  SettingsPanelScene game(dir.path());
  game.Start();
  EXPECT_EQ(game.SpriteOf(ButtonType::SOFT), game.settings->toggleSprites[1]);
  EXPECT_EQ(game.SpriteOf(ButtonType::CHALLENGE), game.settings->toggleSprites[0]);
  EXPECT_EQ(game.SpriteOf(ButtonType::RATE), game.settings->rateSprites[0]);
  EXPECT_FALSE(game.settings->creditsPopup->activeSelf());
}

// The level screen's second pair of radios, listed beside the settings screen's pair.
TEST_F(SettingsPanelTest, TheSecondPairOfRadiosFollowsTheFirstAndLeavesTheLevelDisplay) {
  SettingsPanelScene game(dir.path());
  // Makes a radio without the panel builder and lists it under its type. The list is first widened
  // with null entries; the second call finds it at that size already, so the radio from the first
  // call stays in place.
  auto addRadio = [&](ButtonType type) {
    engine::Object* radio = game.scene.CreateObject("Radio");
    radio->AddComponent<engine::SpriteRenderer>();
    auto* handler = radio->AddComponent<SettingsButtonHandler>();
    handler->buttonType = type;
    game.settings->settingsButtons.resize(12, nullptr);
    game.settings->settingsButtons[static_cast<std::size_t>(type)] = handler;
    return handler;
  };
  // Both are listed before Start because start-up is when the listed buttons are given their
  // settings.
  SettingsButtonHandler* softV2 = addRadio(ButtonType::SOFT_V2);
  SettingsButtonHandler* challengeV2 = addRadio(ButtonType::CHALLENGE_V2);
  game.Start();
  ASSERT_EQ(softV2->sm, game.settings) << "every listed button gets the settings";

  // Called directly instead of tapped, since these radios were never given a place on the screen.
  challengeV2->ButtonSelected();
  EXPECT_EQ(game.settings->playmode, 1);
  EXPECT_TRUE(game.timeAndMoveGame->activeSelf());
  EXPECT_FALSE(game.timeAndMoveLevel->activeSelf());
  EXPECT_EQ(game.SpriteOf(ButtonType::CHALLENGE), game.settings->toggleSprites[1]);
  EXPECT_EQ(game.SpriteOf(ButtonType::SOFT_V2), game.settings->toggleSprites[0]);

  // Switched on by hand, because a display that was already off could not show whether the next
  // selection leaves it alone or turns it off.
  game.timeAndMoveLevel->SetActive(true);
  softV2->ButtonSelected();
  EXPECT_FALSE(game.timeAndMoveGame->activeSelf());
  EXPECT_TRUE(game.timeAndMoveLevel->activeSelf()) << "left as it was";
  EXPECT_EQ(game.SpriteOf(ButtonType::SOFT), game.settings->toggleSprites[1]);
  EXPECT_EQ(game.SpriteOf(ButtonType::CHALLENGE_V2), game.settings->toggleSprites[0]);

  // Changing the mode without any button must still update all four radios and send a report,
  // which is the third one in the list below.
  game.settings->ChangePlaymode(1);
  EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{"Play Mode 1", "Play Mode 0", "Play Mode 1"}));
  for (ButtonType radio : {ButtonType::CHALLENGE, ButtonType::CHALLENGE_V2})
    EXPECT_EQ(game.SpriteOf(radio), game.settings->toggleSprites[1]);
  for (ButtonType radio : {ButtonType::SOFT, ButtonType::SOFT_V2})
    EXPECT_EQ(game.SpriteOf(radio), game.settings->toggleSprites[0]);
}

// Uses one button that flips a setting and one that would start a sign-in, as the two act in
// different ways.
TEST_F(SettingsPanelTest, ADisabledButtonNeitherChangesColourNorActs) {
  SettingsPanelScene game(dir.path());
  game.Start();
  for (ButtonType type : {ButtonType::MUSIC, ButtonType::FACEBOOK}) {
    SettingsButtonHandler* button = game.Button(type);
    button->buttonPhase = ButtonPhase::DISABLED;
    auto* sprite = button->GetComponent<engine::SpriteRenderer>();
    // A colour set by hand, so that a repaint on press or on release shows up as a difference.
    const engine::Color marked = engine::Color::Hex(0x123456);
    sprite->color = marked;
    testing_support::LogCapture log;
    // Press and release are sent apart, with a frame after each, so the colour is checked both
    // while the finger is down and after it is lifted.
    game.driver.TouchDown(button->object().transform().position().xy());
    game.driver.Step();
    EXPECT_EQ(sprite->color, marked);
    game.driver.TouchUp(button->object().transform().position().xy());
    game.driver.Step();
    EXPECT_EQ(sprite->color, marked);
    EXPECT_TRUE(log.lines.empty()) << "the Facebook button did not ask the profile";
  }
  EXPECT_TRUE(game.settings->musicEnabled());
  EXPECT_EQ(StoredOnDisk("Settings"), "(absent)");
}

// The popup is opened twice: once to show that a tap on the card leaves it open and its close
// button shuts it, and once to shut it by a touch beside the card.
TEST_F(SettingsPanelTest, TheCreditsPopupClosesByItsButtonOrBesideItsCardButNotOnIt) {
  SettingsPanelScene game(dir.path());
  game.Start();
  engine::Object* popup = game.settings->creditsPopup;
  game.Tap(ButtonType::CREDITS);
  ASSERT_TRUE(popup->activeSelf());
  game.Tap(*popup->FindChild("Card/Game"));
  EXPECT_TRUE(popup->activeSelf());
  game.Tap(*popup->FindChild("Card/Close"));
  EXPECT_FALSE(popup->activeSelf());

  game.Tap(ButtonType::CREDITS);
  // Starts capturing after the popup is open, so the log holds only what the next tap causes.
  testing_support::LogCapture log;
  // The Facebook button lies under the popup but outside its card. The touch at its position must
  // close the popup and go no further.
  game.Tap(ButtonType::FACEBOOK);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(log.lines.empty()) << "the touch beside the card reached no button under it";
}

// At 360 by 780 the view is about 473 units wide (1024 * 360 / 780), less than the 560 the panel
// needs, so it is scaled to about 0.84.
TEST_F(SettingsPanelTest, OnANarrowPhoneThePanelShrinksToTheViewAndItsButtonsStillWork) {
  SettingsPanelScene game(dir.path(), true, 360, 780);
  game.Start();
  engine::Object& language = game.Button(ButtonType::LANGUAGE)->object();
  const engine::Rect tile = language.GetComponent<engine::SpriteRenderer>()->localBounds();
  // Takes the right edge of the tile from local to world space, which includes the shrinking, and
  // then to screen pixels, where it must lie inside the width of 360.
  const float rightEdge = language.transform().TransformPoint({tile.xMax(), 0, 0}).x;
  EXPECT_LT(game.driver.WorldToScreen({rightEdge, 0}).x, 360);
  game.Tap(language);
  EXPECT_EQ(game.settings->languageIndex, 1);
}

// The needed width is the content plus the margin on both sides, 520 + 2 * 20 = 560. A 450 by 800
// screen shows 1024 * 450 / 800 = 576 units, so the scale stays 1, and wider views are not
// enlarged. A 0 by 0 screen also gives 1 instead of a division by zero.
TEST(FitToViewWidthTest, ShrinksOnlyWhenTheContentDoesNotFit) {
  struct Case {
    int width, height;
    float expected;
  };
  // 560 reference pixels are needed; the view is 1024 high.
  const Case cases[] = {{450, 800, 1}, {1080, 1920, 1}, {1000, 1000, 1}, {360, 780, 1024.f * 360 / 780 / 560}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FitToViewWidth::FittingScale(520, 20, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST_F(SettingsPanelTest, TheMakersNameOpensTheMakersPageOnThePanelAndInTheCredits) {
  SettingsPanelScene game(dir.path());
  game.Start();
  // Set after Start so that the test knows which address to expect from both taps.
  game.profile->sovanteelUri = "https://maker.example/lumevard";
  game.Tap(*game.panel->FindChild("Maker Logo"));
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://maker.example/lumevard");
  game.Tap(ButtonType::CREDITS);
  // Both taps open the same page, so the last address alone would not prove that the second one
  // worked. The count does.
  const std::size_t opened = engine::Application::openedUrls().size();
  game.Tap(*game.settings->creditsPopup->FindChild("Card/Maker"));
  EXPECT_EQ(engine::Application::openedUrls().size(), opened + 1);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://maker.example/lumevard");
  EXPECT_EQ(SettingsEvents(), (std::vector<std::string>{"Logo 1", "Credits 1", "Logo 1"}));
}

// Only the service in use offers the logout: type 1 is Facebook, 2 is Google and 0 is neither.
TEST_F(SettingsPanelTest, TheSignInButtonsNameTheWayOutOfTheAccountInUse) {
  SettingsPanelScene game(dir.path());
  game.Start();
  struct Case {
    int userType;
    const char* facebook;
    const char* google;
  };
  // The order of the rows matters. An unknown type leaves the buttons alone, so the last row
  // expects what the row for 0 has just set.
  const Case cases[] = {{1, "facebookLogout", "googleLogin"},
                        {2, "facebookLogin", "googleLogout"},
                        {0, "facebookLogin", "googleLogin"},
                        {7, "facebookLogin", "googleLogin"}};  // unknown: unchanged
  for (const Case& c : cases) {
    game.settings->SetSocialButtons(c.userType);
    const int language = game.settings->languageIndex;
    EXPECT_EQ(game.TextOf(ButtonType::FACEBOOK), LumevardLocalization::Text(language, c.facebook)) << c.userType;
    EXPECT_EQ(game.TextOf(ButtonType::GOOGLE_PLUS), LumevardLocalization::Text(language, c.google)) << c.userType;
  }
}

}  // namespace
}  // namespace lumevard
