/*
 * Builds a small game scene around the settings manager and runs it for one frame, for tests that
 * need settings and sounds but no panel. Start opens the prefs, installs a silent audio output,
 * wires up the objects while the scene is inactive, lets the test add its own, and then activates
 * it. The folder belongs to the fixture, so a second Start in one test finds what the first one
 * stored. Log lines are collected for the whole test.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "presentation/settings_manager.h"
#include "presentation/sound_bank.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard::settings_test {

// One run of a game scene with the manager object, the sound bank and the time-and-moves
// displays, up to the end of its first frame. Sounds go to a silent output that notes them.
struct SettingsScene {
  // Owns the scene that the pointers below lead into, so they are valid only as long as this
  // struct.
  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  engine::Object* managers = nullptr;
  SettingsManager* settings = nullptr;
  engine::Object* music = nullptr;
  engine::Object* sfx = nullptr;
  engine::Object* timeAndMoveLevel = nullptr;
  engine::Object* timeAndMoveGame = nullptr;
  // Handed over to the audio service by Start and not owned here. A later Start installs another
  // output in its place.
  engine::SilentAudioOutput* output = nullptr;

  std::vector<engine::AudioSource*> effectSources() const { return sfx->GetComponents<engine::AudioSource>(); }
  engine::AudioSource* musicSource() const { return music->GetComponent<engine::AudioSource>(); }
  // Clip names in the order they were played, so `back()` is the latest sound.
  std::vector<std::string> playedClips() const {
    std::vector<std::string> names;
    for (const auto& p : output->played()) names.push_back(p.clip);
    return names;
  }
};

// Sets the system's locale for one test and puts back what was there.
class SystemLocale {
 public:
  // All four variables are cleared first because the other three take precedence over LANG. Each
  // value is copied before it is unset, as the pointer from getenv need not survive a change to
  // the environment.
  explicit SystemLocale(const char* locale) {
    for (const char* variable : kVariables) {
      const char* value = std::getenv(variable);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(variable);
    }
    ::setenv("LANG", locale, 1);
  }
  // A variable that did not exist before is removed again, which is not the same as setting it to
  // an empty text.
  ~SystemLocale() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

 private:
  // `saved_` runs parallel to this list: entry i holds the old value of variable i.
  static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

class SettingsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
  }
  // The sink set in SetUp holds a pointer to this fixture, so it must be replaced before the
  // fixture is destroyed.
  void TearDown() override {
    engine::Prefs::Close();
    engine::AudioOutput::Install(nullptr);
    engine::Log::SetSink({});
  }

  // Opens the store file as a fresh start of the game would, then builds the scene; `addMore`
  // adds objects (text widgets) before the scene becomes active.
  std::unique_ptr<SettingsScene> Start(const std::function<void(engine::Scene&)>& addMore = {},
                                       int effectSources = -1) {
    engine::Prefs::Close();
    engine::Prefs::Open(dir / "prefs.txt");
    auto output = std::make_unique<engine::SilentAudioOutput>();
    auto run = std::make_unique<SettingsScene>();
    run->output = output.get();
    engine::AudioOutput::Install(std::move(output));
    engine::Scene& scene = run->runtime.CreateScene("Game", false);
    run->scene = &scene;
    run->managers = scene.CreateObject("Managers");
    run->managers->AddComponent<UserManager>(dir.path());
    run->managers->AddComponent<LevelManager>();
    run->settings = run->managers->AddComponent<SettingsManager>();
    run->music = scene.CreateObject("Music");
    run->sfx = scene.CreateObject("Sound Effects");
    BuildSoundBank(*run->music, *run->sfx);
    // A negative count, the default, keeps every source. Otherwise the sources from that index on
    // are removed before start-up: 3 keeps the first three, and a count beyond the end removes
    // none.
    if (effectSources >= 0) {
      auto sources = run->effectSources();
      for (std::size_t i = static_cast<std::size_t>(effectSources); i < sources.size(); ++i)
        run->sfx->DestroyComponent(sources[i]);
    }
    run->timeAndMoveLevel = scene.CreateObject("Level Time And Moves");
    run->timeAndMoveGame = scene.CreateObject("Game Time And Moves");
    SettingsManager& settings = *run->settings;
    settings.musicObj = run->music;
    settings.sfxObj = run->sfx;
    settings.timeAndMoveLevel = run->timeAndMoveLevel;
    settings.timeAndMoveGame = run->timeAndMoveGame;
    // Checked because calling an empty std::function throws.
    if (addMore) addMore(scene);
    scene.SetActive(true);
    run->runtime.Step(1.f / 60);
    return run;
  }

  // Looks for a part of any line since the test began. A test with several runs has to clear
  // `logLines` between them.
  bool Logged(std::string_view piece) const {
    for (const std::string& line : logLines)
      if (line.find(piece) != std::string::npos) return true;
    return false;
  }

  testing_support::TempDir dir;
  std::vector<std::string> logLines;
};

}  // namespace lumevard::settings_test
