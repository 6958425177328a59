#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace lumevard {

// The player's device settings on the manager object: music, sound effects, play mode and
// language. They are restored from the key-value store when the component is created (a first
// run takes the system's language) and stored again on every change. Every sound effect of the
// game is played through `PlaySFX`.
class SettingsManager : public engine::Behaviour {
 public:
  using ChangeLanguage = engine::Event<>;
  // Raised after the language switched; the localized text widgets listen while enabled.
  static inline ChangeLanguage OnLanguageChanged;

  // Set in the scene.
  engine::Object* musicObj = nullptr;          // carries the music's source
  engine::Object* sfxObj = nullptr;            // carries the effect sources: PlaySFX 1, 2, 3, ...
  engine::Object* timeAndMoveLevel = nullptr;  // the level screen's time-and-moves display
  engine::Object* timeAndMoveGame = nullptr;   // the game screen's time-and-moves display

  int playmode = 0;       // 0 soft, 1 challenge
  int languageIndex = 0;  // 0 English, 1 Chinese, 2 Turkish

  // Starts effect source `clipIndex` (see SoundEffect) from its beginning while sound effects
  // are on. An index the scene has no effect source for is ignored with a log line.
  void PlaySFX(int clipIndex);
  // The play mode chosen outside the settings screen (the level screen's play-mode question).
  void ChangePlaymode(int _playmode);
  // Stores "Settings" and writes the store to disk.
  void SaveSettings();
  // The language button: English, Chinese, Turkish, English, ... stored at once.
  void SwitchLanguage();
  // The music and sound buttons: each flips its setting, sets the volumes and stores it.
  void ToggleMusic();
  void ToggleSound();

  bool musicEnabled() const { return musicOn == 1; }
  bool soundEffectsEnabled() const { return sfxOn == 1; }

 protected:
  void Awake() override;

 private:
  void SetAccordingToSystemLanguage();
  void ApplyVolumes();
  void ShowTimeAndMoves(engine::Object* display) const;

  std::vector<engine::AudioSource*> audioSources;  // 0 the music, then the effects in order
  int musicOn = 1;
  int sfxOn = 1;
};

}  // namespace lumevard
