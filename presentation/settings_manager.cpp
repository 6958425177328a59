/*
 * Holds the music, sound, play-mode and language choices, applies them to sound sources, buttons
 * and displays, and writes them to the device settings. Awake gathers the sources, reads the
 * stored values and brings the scene in line with them; Start then labels the sign-in buttons.
 * Later changes arrive mostly through ButtonClicked, which picks the action by the button's type
 * and logs it. Buttons are found by using their type as an index into settingsButtons, and
 * audioSources keeps music in slot 0 with sound effects after it.
 */
#include "presentation/settings_manager.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/text_mesh.h"
#include "presentation/game_analytics.h"
#include "presentation/lumevard_localization.h"
#include "presentation/profile_services.h"
#include "presentation/settings_button_handler.h"
#include "presentation/sound_effect.h"
#include "presentation/stored_settings.h"
#include "presentation/system_language.h"

namespace lumevard {

namespace {

using ButtonType = SettingsManager::SettingsButtonType;

void MarkPlaymodeAsked(bool asked) {
  if (ProfileServices* profile = ProfileServices::Instance()) {
    profile->MarkPlaymodeAsked(asked);
  } else {
    engine::Log::Warning("Settings: no player profile to tell whether the play mode was asked");
  }
}

void LogSettingsChange(std::string_view label, int value) {
  LogEvent("Settings", "Change Settings", label, value);
}

// A stored value other than 1 counts as off.
ButtonPhase PhaseOfSwitch(int on) { return on == 1 ? ButtonPhase::ACTIVE : ButtonPhase::DEACTIVE; }

// The other radio of the same play mode, on the second pair of radios.
ButtonType PartnerRadio(ButtonType radio) {
  // The default serves CHALLENGE_V2, since ChoosePlaymode is called for the four radios alone.
  switch (radio) {
    case ButtonType::SOFT: return ButtonType::SOFT_V2;
    case ButtonType::SOFT_V2: return ButtonType::SOFT;
    case ButtonType::CHALLENGE: return ButtonType::CHALLENGE_V2;
    default: return ButtonType::CHALLENGE;
  }
}

bool IsChallengeRadio(ButtonType radio) { return radio == ButtonType::CHALLENGE || radio == ButtonType::CHALLENGE_V2; }

// The sign-in buttons' texts for a kind of account: Facebook's, then Google's.
struct SocialTexts {
  std::string_view facebook;
  std::string_view google;
};
std::optional<SocialTexts> SocialTextsFor(int userType) {
  // The button of the provider in use offers signing out while the other still offers signing in:
  // kind 1 gives a Facebook logout and a Google login.
  switch (userType) {
    case 0: return SocialTexts{"facebookLogin", "googleLogin"};
    case 1: return SocialTexts{"facebookLogout", "googleLogin"};
    case 2: return SocialTexts{"facebookLogin", "googleLogout"};
    default: return std::nullopt;
  }
}

}  // namespace

void SettingsManager::Awake() {
  instance = this;
  for (SettingsButtonHandler* button : settingsButtons)
    if (button) button->sm = this;
  audioSources.clear();
  engine::AudioSource* music = musicObj ? musicObj->GetComponent<engine::AudioSource>() : nullptr;
  if (!music) engine::Log::Error("Settings: the music object has no sound source");
  // The music slot is filled even when there is no source, because leaving it out would move the
  // sound effects down by one and PlaySFX would play the wrong clip.
  audioSources.push_back(music);
  if (sfxObj) {
    // A clip's index is its source's position among the object's components plus one, so
    // reordering them in the scene changes which sound plays.
    for (engine::AudioSource* source : sfxObj->GetComponents<engine::AudioSource>()) audioSources.push_back(source);
  }
  // SOURCE_COUNT includes the music slot, hence the subtraction in the message. A shortage is only
  // logged here; PlaySFX refuses the indexes that are not filled.
  if (audioSources.size() < SoundEffect::SOURCE_COUNT)
    engine::Log::Error("Settings: the scene has " + std::to_string(audioSources.size() - 1) +
                       " sound-effect sources, the game plays up to " + std::to_string(SoundEffect::SOURCE_COUNT - 1));

  const StoredDeviceSettings stored = ReadStoredDeviceSettings();
  musicOn = stored.settings.musicOn;
  sfxOn = stored.settings.sfxOn;
  playmode = stored.settings.playmode;
  // The system language decides only while no language is stored, and that choice is not written
  // back here.
  if (stored.languageIndex) {
    languageIndex = *stored.languageIndex;
  } else {
    SetAccordingToSystemLanguage();
  }
  if (stored.rateMark) ShowRateMark(*stored.rateMark);
  MarkPlaymodeAsked(stored.playmodeAsked);
  // This needs both the gathered sources and the switches read above, so it cannot move ahead of
  // either.
  ApplyVolumes();
  // Only the phases: the buttons colour themselves when they are set up or shown.
  if (SettingsButtonHandler* musicButton = ListedButton(ButtonType::MUSIC)) musicButton->buttonPhase = PhaseOfSwitch(musicOn);
  if (SettingsButtonHandler* soundButton = ListedButton(ButtonType::SOUND)) soundButton->buttonPhase = PhaseOfSwitch(sfxOn);
  ShowRadio(ListedButton(ButtonType::SOFT), playmode == 0);
  ShowRadio(ListedButton(ButtonType::CHALLENGE), playmode == 1);
  ShowTimeAndMoves(timeAndMoveLevel);
  ShowTimeAndMoves(timeAndMoveGame);
}

void SettingsManager::OnDestroy() {
  // The pointer is cleared only if it still names this object, so a manager that woke later stays
  // registered.
  if (instance == this) instance = nullptr;
}

// The labels depend on the kind of sign-in, and the profile registers itself only when it wakes,
// so they are left until Start.
void SettingsManager::Start() { SetSocialButtonsForPlayer(); }

void SettingsManager::PlaySFX(int clipIndex) {
  // The index is checked before the sound switch, so a wrong index or an empty slot is logged even
  // while sound is off.
  if (clipIndex < 0 || clipIndex >= static_cast<int>(audioSources.size()) || !audioSources[clipIndex]) {
    engine::Log::Error("Settings: there is no sound " + std::to_string(clipIndex) + " to play");
    return;
  }
  if (sfxOn != 0) audioSources[clipIndex]->Play();
}

void SettingsManager::ButtonClicked(SettingsButtonHandler* sbh) {
  if (!sbh) return;
  switch (sbh->buttonType) {
    case ButtonType::RATE:
      Rate();
      LogSettingsChange("Rate", 1);
      break;
    case ButtonType::MUSIC:
      ToggleMusic();
      // The value is logged after the toggle, so it is the new state.
      LogSettingsChange("Music", musicOn);
      break;
    case ButtonType::SOUND:
      ToggleSound();
      LogSettingsChange("Sound", sfxOn);
      break;
    case ButtonType::CREDITS:
      if (creditsPopup) creditsPopup->SetActive(true);
      LogSettingsChange("Credits", 1);
      break;
    case ButtonType::FACEBOOK:
      if (ProfileServices* profile = ProfileServices::Instance()) profile->FacebookButtonClicked();
      break;
    case ButtonType::GOOGLE_PLUS:
      if (ProfileServices* profile = ProfileServices::Instance()) profile->GooglePlusButtonClicked();
      break;
    case ButtonType::SOFT:
    case ButtonType::CHALLENGE:
    case ButtonType::SOFT_V2:
    case ButtonType::CHALLENGE_V2:
      // The play mode is logged by the next line, because ChoosePlaymode, unlike ChangePlaymode,
      // does not log.
      ChoosePlaymode(*sbh);
      LogSettingsChange("Play Mode", playmode);
      break;
    case ButtonType::LANGUAGE:
      SwitchLanguage();
      // The sign-in labels are written from code for one language, so they are set again after the
      // switch.
      SetSocialButtonsForPlayer();
      LogSettingsChange("Language", languageIndex);
      break;
  }
}

// Sets the play mode from a number instead of a clicked radio, and brings both pairs of radios in
// line with it. The level screen's display is not touched here.
void SettingsManager::ChangePlaymode(int _playmode) {
  playmode = _playmode;
  // A radio is selected when its kind agrees with the mode: in mode 0 a soft radio compares false
  // with false and is selected, while a challenge radio compares true with false and is cleared.
  for (ButtonType radio : {ButtonType::CHALLENGE, ButtonType::CHALLENGE_V2, ButtonType::SOFT, ButtonType::SOFT_V2})
    ShowRadio(ListedButton(radio), IsChallengeRadio(radio) == (_playmode == 1));
  MarkPlaymodeAsked(true);
  // The mark is only set here; the save inside SaveSettings below writes it out together with the
  // settings.
  engine::Prefs::SetInt(kPlaymodeAskedKey, 1);
  ShowTimeAndMoves(timeAndMoveGame);
  SaveSettings();
  LogSettingsChange("Play Mode", playmode);
}

void SettingsManager::SaveSettings() {
  // The three values share one text under one key, so changing one of them rewrites them together.
  engine::Prefs::SetString(kSettingsKey, SettingsText({musicOn, sfxOn, playmode}));
  engine::Prefs::Save();
}

void SettingsManager::SwitchLanguage() {
  // The index wraps round: from Turkish, (2 + 1) % 3 gives 0, English.
  languageIndex = (languageIndex + 1) % static_cast<int>(LumevardLocalization::languages().size());
  // The index has already changed when subscribers are called, so those that read it get the new
  // language.
  if (OnLanguageChanged.subscriberCount() > 0) OnLanguageChanged.Raise();
  engine::Prefs::SetInt(kLanguageKey, languageIndex);
  engine::Prefs::Save();
}

void SettingsManager::ToggleMusic() {
  // A value that is neither 0 nor 1 becomes 1, so the switch is back in range after one toggle.
  musicOn = musicOn == 1 ? 0 : 1;
  ApplyVolumes();
  SaveSettings();
}

void SettingsManager::ToggleSound() {
  sfxOn = sfxOn == 1 ? 0 : 1;
  ApplyVolumes();
  SaveSettings();
}

void SettingsManager::SetSocialButtons(int _uType) {
  const std::optional<SocialTexts> texts = SocialTextsFor(_uType);
  // An unknown kind of account leaves both labels as they are.
  if (!texts) return;
  const std::pair<ButtonType, std::string_view> buttons[] = {{ButtonType::FACEBOOK, texts->facebook},
                                                             {ButtonType::GOOGLE_PLUS, texts->google}};
  for (const auto& [type, textId] : buttons) {
    SettingsButtonHandler* button = ListedButton(type);
    if (!button) continue;
    // The label is expected on the first child; the count is tested first so that a button without
    // children gives no label instead of a bad access.
    engine::TextMesh* label = button->object().childCount() > 0 ? button->object().child(0)->GetComponent<engine::TextMesh>() : nullptr;
    if (!label) {
      engine::Log::Error("Settings: the sign-in button " + button->object().name + " has no text as its first child");
      // The loop goes on, so a fault in one button does not keep the other from getting its text.
      continue;
    }
    label->text = LumevardLocalization::Text(languageIndex, textId);
  }
}

void SettingsManager::SovanteelLogoClicked() {
  if (ProfileServices* profile = ProfileServices::Instance()) engine::Application::OpenURL(profile->GetSovanteelUri());
  LogSettingsChange("Logo", 1);
}

void SettingsManager::SetAccordingToSystemLanguage() { languageIndex = LanguageIndexForLocale(engine::Application::systemLocale()); }

// The switches serve directly as volumes, 0 or 1, with slot 0 following the music switch and the
// rest the sound switch. Sources are silenced this way, not stopped, so music that is playing is
// heard again once switched on.
void SettingsManager::ApplyVolumes() {
  for (std::size_t i = 0; i < audioSources.size(); ++i) {
    if (audioSources[i]) audioSources[i]->volume = static_cast<float>(i == 0 ? musicOn : sfxOn);
  }
}

void SettingsManager::ShowTimeAndMoves(engine::Object* display) const {
  // Time and moves are shown in challenge mode only.
  if (display) display->SetActive(playmode == 1);
}

// The list in the scene must follow the order of the enumeration, because a type's value is its
// position. A list that is too short or has an empty place gives null, which callers have to test.
SettingsButtonHandler* SettingsManager::ListedButton(SettingsButtonType type) const {
  const auto position = static_cast<std::size_t>(type);
  return position < settingsButtons.size() ? settingsButtons[position] : nullptr;
}

void SettingsManager::ShowRadio(SettingsButtonHandler* radio, bool selected) const {
  // Sprite 0 is the unselected radio and sprite 1 the selected one.
  if (radio) radio->ShowSprite(toggleSprites[selected ? 1 : 0]);
}

void SettingsManager::ShowRateMark(int rateMark) const {
  if (SettingsButtonHandler* rate = ListedButton(ButtonType::RATE)) rate->ShowSprite(rateSprites[rateMark == 1 ? 1 : 0]);
}

// Applies a click on a radio to both pairs. A click on CHALLENGE_V2 selects it and CHALLENGE,
// clears SOFT and SOFT_V2, sets playmode to 1 and updates the game's display but not the level
// screen's.
void SettingsManager::ChoosePlaymode(SettingsButtonHandler& clicked) {
  const ButtonType radio = clicked.buttonType;
  const bool challenge = IsChallengeRadio(radio);
  const bool onTheSettingsScreen = radio == ButtonType::SOFT || radio == ButtonType::CHALLENGE;
  // The clicked radio is used directly instead of being looked up, so it shows its state even if
  // it is not in the list.
  ShowRadio(&clicked, true);
  ShowRadio(ListedButton(PartnerRadio(radio)), true);
  ShowRadio(ListedButton(challenge ? ButtonType::SOFT : ButtonType::CHALLENGE), false);
  ShowRadio(ListedButton(challenge ? ButtonType::SOFT_V2 : ButtonType::CHALLENGE_V2), false);
  // The mode has to be set before the displays are updated and the settings saved, as both read
  // it.
  playmode = challenge ? 1 : 0;
  MarkPlaymodeAsked(true);
  engine::Prefs::SetInt(kPlaymodeAskedKey, 1);
  // The second pair leaves the level screen's display as it is.
  if (onTheSettingsScreen) ShowTimeAndMoves(timeAndMoveLevel);
  ShowTimeAndMoves(timeAndMoveGame);
  SaveSettings();
}

void SettingsManager::Rate() {
  // The mark is shown and saved before the store page opens, so it is kept even if the player does
  // not return to the game. Without a profile there is no address to open, but the mark is still
  // stored.
  ShowRateMark(1);
  engine::Prefs::SetInt(kRateKey, 1);
  engine::Prefs::Save();
  if (ProfileServices* profile = ProfileServices::Instance()) engine::Application::OpenURL(profile->GetStoreUri());
}

void SettingsManager::SetSocialButtonsForPlayer() {
  // Without a profile the kind of account is unknown, so the labels keep the text they have.
  if (ProfileServices* profile = ProfileServices::Instance()) SetSocialButtons(profile->GetUserType());
}

}  // namespace lumevard
