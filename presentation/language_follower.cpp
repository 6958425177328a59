/*
 * Keeps a widget's content in the chosen language. Awake looks for the renderer and the settings,
 * OnEnable subscribes to changes and catches up, and OnDisable unsubscribes. The writing goes
 * through LanguageChanged, which calls the widget's Write and remembers the language it wrote.
 */
#include "presentation/language_follower.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"

namespace lumevard {

void LanguageFollower::Awake() {
  TakeParts();
  CheckSceneData();
}

void LanguageFollower::OnEnable() {
  subscription = SettingsManager::OnLanguageChanged.Subscribe([this] { LanguageChanged(); });
  eventAssigned = true;
  // A second try for parts that were not there yet at Awake.
  if (!hasRenderer || !settingsMan) TakeParts();
  if (settingsMan && tempLangIndex != settingsMan->languageIndex) LanguageChanged();
}

void LanguageFollower::OnDisable() {
  // Keeps a repeated call from unsubscribing with a token already given back.
  if (!eventAssigned) return;
  SettingsManager::OnLanguageChanged.Unsubscribe(subscription);
  eventAssigned = false;
}

void LanguageFollower::RefreshText() {
  if (!hasRenderer || !settingsMan) TakeParts();
  // Writes even when the language is the same, unlike OnEnable, so content that changed in other
  // ways gets through.
  LanguageChanged();
}

void LanguageFollower::LanguageChanged() {
  if (!hasRenderer || !settingsMan) return;  // told when the parts were looked for
  Write(settingsMan->languageIndex);
  tempLangIndex = settingsMan->languageIndex;
}

void LanguageFollower::TakeParts() {
  hasRenderer = TakeRenderer();
  if (!hasRenderer) engine::Log::Error("Localized widget on " + object().name + " has nothing to write to");
  settingsMan = SettingsManager::Instance();
  if (!settingsMan) engine::Log::Error("Localized widget on " + object().name + " finds no settings");
}

bool LanguageFollower::ServesEveryLanguage(std::size_t count, std::string_view what) const {
  const std::size_t languages = LumevardLocalization::languages().size();
  if (count >= languages) return true;
  engine::Log::Error("Localized widget on " + object().name + ": " + std::to_string(count) + " " +
                     std::string(what) + " for " + std::to_string(languages) + " languages; refused");
  return false;
}

}  // namespace lumevard
