#include "presentation/settings_manager.h"

#include <string>

#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "presentation/lumevard_localization.h"
#include "presentation/sound_effect.h"
#include "presentation/stored_settings.h"
#include "presentation/system_language.h"
#include "profile/user_manager.h"

namespace lumevard {

namespace {

void MarkPlaymodeAsked(bool asked) {
  if (UserManager* userManager = UserManager::Instance()) {
    userManager->isPlaymodeAsked = asked;
  } else {
    engine::Log::Warning("Settings: no player profile to tell whether the play mode was asked");
  }
}

}  // namespace

void SettingsManager::Awake() {
  audioSources.clear();
  engine::AudioSource* music = musicObj ? musicObj->GetComponent<engine::AudioSource>() : nullptr;
  if (!music) engine::Log::Error("Settings: the music object has no sound source");
  audioSources.push_back(music);
  if (sfxObj) {
    for (engine::AudioSource* source : sfxObj->GetComponents<engine::AudioSource>()) audioSources.push_back(source);
  }
  if (audioSources.size() < SoundEffect::SOURCE_COUNT)
    engine::Log::Error("Settings: the scene has " + std::to_string(audioSources.size() - 1) +
                       " sound-effect sources, the game plays up to " + std::to_string(SoundEffect::SOURCE_COUNT - 1));

  const StoredDeviceSettings stored = ReadStoredDeviceSettings();
  musicOn = stored.settings.musicOn;
  sfxOn = stored.settings.sfxOn;
  playmode = stored.settings.playmode;
  if (stored.languageIndex) {
    languageIndex = *stored.languageIndex;
  } else {
    SetAccordingToSystemLanguage();
  }
  MarkPlaymodeAsked(stored.playmodeAsked);
  ApplyVolumes();
  ShowTimeAndMoves(timeAndMoveLevel);
  ShowTimeAndMoves(timeAndMoveGame);
}

void SettingsManager::PlaySFX(int clipIndex) {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(audioSources.size()) || !audioSources[clipIndex]) {
    engine::Log::Error("Settings: there is no sound " + std::to_string(clipIndex) + " to play");
    return;
  }
  if (sfxOn != 0) audioSources[clipIndex]->Play();
}

void SettingsManager::ChangePlaymode(int _playmode) {
  playmode = _playmode;
  MarkPlaymodeAsked(true);
  engine::Prefs::SetInt(kPlaymodeAskedKey, 1);
  ShowTimeAndMoves(timeAndMoveGame);
  SaveSettings();
}

void SettingsManager::SaveSettings() {
  engine::Prefs::SetString(kSettingsKey, SettingsText({musicOn, sfxOn, playmode}));
  engine::Prefs::Save();
}

void SettingsManager::SwitchLanguage() {
  languageIndex = (languageIndex + 1) % static_cast<int>(LumevardLocalization::languages().size());
  if (OnLanguageChanged.subscriberCount() > 0) OnLanguageChanged.Raise();
  engine::Prefs::SetInt(kLanguageKey, languageIndex);
  engine::Prefs::Save();
}

void SettingsManager::ToggleMusic() {
  musicOn = musicOn == 1 ? 0 : 1;
  ApplyVolumes();
  SaveSettings();
}

void SettingsManager::ToggleSound() {
  sfxOn = sfxOn == 1 ? 0 : 1;
  ApplyVolumes();
  SaveSettings();
}

void SettingsManager::SetAccordingToSystemLanguage() { languageIndex = LanguageIndexForLocale(engine::Application::systemLocale()); }

void SettingsManager::ApplyVolumes() {
  for (std::size_t i = 0; i < audioSources.size(); ++i) {
    if (audioSources[i]) audioSources[i]->volume = static_cast<float>(i == 0 ? musicOn : sfxOn);
  }
}

void SettingsManager::ShowTimeAndMoves(engine::Object* display) const {
  if (display) display->SetActive(playmode == 1);
}

}  // namespace lumevard
