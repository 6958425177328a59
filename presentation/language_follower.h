#pragma once
#include <cstddef>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/event.h"

namespace lumevard {

class SettingsManager;

// What the localized widgets share: they write their content when enabled in another language
// than they last wrote (always the first time), on every language change while enabled, and on
// `RefreshText`. A widget disabled during a change catches up at its next enabling.
class LanguageFollower : public engine::Behaviour {
 public:
  void LanguageChanged();
  void RefreshText();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Takes the renderer the widget writes to; false when the object has none.
  virtual bool TakeRenderer() = 0;
  // Refuses scene data that cannot serve every language, once, when the scene is built.
  virtual void CheckSceneData() = 0;
  virtual void Write(int languageIndex) = 0;

  // Whether a per-language list of `count` entries serves every language; logs a refusal when not.
  bool ServesEveryLanguage(std::size_t count, std::string_view what) const;

 private:
  void TakeParts();

  int tempLangIndex = -1;  // the language last written; -1 none yet
  SettingsManager* settingsMan = nullptr;
  bool hasRenderer = false;
  bool eventAssigned = false;
  engine::Event<>::Token subscription = 0;
};

}  // namespace lumevard
