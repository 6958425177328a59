#pragma once
#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/sprite.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace lumevard {

class SettingsButtonHandler;

// The player's device settings on the manager object: music, sound effects, play mode and
// language. They are restored from the key-value store when the component is created (a first
// run takes the system's language) and stored again on every change. Every sound effect of the
// game is played through `PlaySFX`.
class SettingsManager : public engine::Behaviour {
 public:
  using ChangeLanguage = engine::Event<>;
  // Raised after the language switched; the localized text widgets listen while enabled.
  static inline ChangeLanguage OnLanguageChanged;

  // What a settings button does; a listed button stands at the position of its value.
  enum class SettingsButtonType {
    RATE = 0,
    MUSIC = 1,
    SOUND = 2,
    CREDITS = 3,
    FACEBOOK = 5,
    GOOGLE_PLUS = 6,
    SOFT = 8,
    CHALLENGE = 9,
    SOFT_V2 = 10,
    CHALLENGE_V2 = 11,
    LANGUAGE = 12,
  };
  // A plain button, or one that flips between ACTIVE and DEACTIVE on each click.
  enum class ButtonPressType { BUTTON = 0, TOGGLE = 1 };

  // Set in the scene.
  engine::Object* musicObj = nullptr;          // carries the music's source
  engine::Object* sfxObj = nullptr;            // carries the effect sources: PlaySFX 1, 2, 3, ...
  engine::Object* timeAndMoveLevel = nullptr;  // the level screen's time-and-moves display
  engine::Object* timeAndMoveGame = nullptr;   // the game screen's time-and-moves display
  engine::Object* creditsPopup = nullptr;
  std::array<engine::SpritePtr, 2> toggleSprites;  // play mode radios: [0] not chosen, [1] chosen
  std::array<engine::SpritePtr, 2> rateSprites;    // the rate button: [0] not yet rated, [1] rated
  // The settings screen's buttons, each at the position of its type's value; positions 4 and 7
  // stay empty and the language button need not be listed.
  std::vector<SettingsButtonHandler*> settingsButtons;

  int playmode = 0;       // 0 soft, 1 challenge
  int languageIndex = 0;  // 0 English, 1 Chinese, 2 Turkish

  // Starts effect source `clipIndex` (see SoundEffect) from its beginning while sound effects
  // are on. An index the scene has no effect source for is ignored with a log line.
  void PlaySFX(int clipIndex);
  // What a settings button does when clicked, by its type.
  void ButtonClicked(SettingsButtonHandler* sbh);
  // The play mode chosen outside the settings screen (the level screen's play-mode question).
  void ChangePlaymode(int _playmode);
  // The sign-in buttons' texts for the player's kind of account (0 guest, 1 Facebook, 2 Google);
  // any other kind leaves them as they are.
  void SetSocialButtons(int _uType);
  // The maker's logo: opens the maker's web page.
  void SovanteelLogoClicked();
  // Stores "Settings" and writes the store to disk.
  void SaveSettings();
  // The language button: English, Chinese, Turkish, English, ... stored at once.
  void SwitchLanguage();
  // The music and sound buttons: each flips its setting, sets the volumes and stores it.
  void ToggleMusic();
  void ToggleSound();

  bool musicEnabled() const { return musicOn == 1; }
  bool soundEffectsEnabled() const { return sfxOn == 1; }

  // The game scene's settings, once they woke.
  static SettingsManager* Instance() { return instance; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline SettingsManager* instance = nullptr;

  void SetAccordingToSystemLanguage();
  void ApplyVolumes();
  void ShowTimeAndMoves(engine::Object* display) const;
  // The listed button of a type; null when the position is empty.
  SettingsButtonHandler* ListedButton(SettingsButtonType type) const;
  void ShowRadio(SettingsButtonHandler* radio, bool selected) const;
  void ShowRateMark(int rateMark) const;
  void ChoosePlaymode(SettingsButtonHandler& clicked);
  void Rate();
  void SetSocialButtonsForPlayer();

  std::vector<engine::AudioSource*> audioSources;  // 0 the music, then the effects in order
  int musicOn = 1;
  int sfxOn = 1;
};

}  // namespace lumevard
