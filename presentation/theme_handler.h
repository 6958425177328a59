#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/sprite.h"
#include "presentation/theme_container.h"

namespace engine {
class Object;
}

namespace lumevard {

class SettingsManager;
class ScrolledRows;

// Knows the theme in use, runs the theme screen's rows (one per preset, with a selection mark and
// an ownership mark), applies the theme the player taps, keeps it on the device under a scrambled
// "uTheme" key and announces every change. A component of the manager object beside the
// ThemeContainer; the game's one ThemeHandler: a second one destroys its own object.
class ThemeHandler : public engine::Behaviour {
 public:
  using OnThemeChangedCall = engine::Event<>::Handler;

  static constexpr std::string_view kDefaultThemeId = "TH001";
  static constexpr std::string_view kSnowThemeId = "TH008";

  // The first ThemeHandler, while it lives.
  static ThemeHandler* Instance() { return instance; }

  engine::Event<> OnThemeChanged;  // calls of OnThemeChangedCall, in the order they subscribed
  // The theme in use. The players' level editor writes both directly, without the event.
  int currentThemeIndex = 0;
  const ThemeContainer::ThemePreset* currentTheme = nullptr;

  // Set in the scene.
  ScrolledRows* themeScroller = nullptr;
  std::array<engine::SpritePtr, 2> toggleSprites;          // selection mark: [0] not chosen, [1] chosen
  std::array<engine::SpritePtr, 2> previewAndTickSprites;  // ownership mark: [0] not owned, [1] owned

  ThemeContainer* themeContainer = nullptr;  // found beside it when it is created

  // Makes the first preset with this id the one in use; an unknown id changes nothing. No event,
  // no marks, nothing stored.
  void SetTheme(std::string_view id);
  // Applies the theme kept on the device once the player's record is known; announced at the
  // end of the frame.
  void SetThemeAndUpdate(std::string_view id);
  // A tap on a theme row (bound in the scene with the row's theme id): applies, announces at
  // once and stores the theme.
  void ThemeButtonPressed(std::string_view id);
  // The name of the first preset with this id; empty when none has it.
  std::string GetPrizeText(std::string_view themeId) const;
  // Shows the theme won as a prize as owned on its row.
  void GivePrizeTheme(std::string_view themeId);
  // Back to the first preset, every row but the first not owned; announced at once.
  void ResetTheme();

  // Preset `index` of the theme handler's presets; null when there is no handler or no such preset.
  static const ThemeContainer::ThemePreset* PresetAt(int index);

  // The theme id kept on this device, or the default theme's when none is kept.
  static std::string StoredThemeId();

  // What keeps the theme list's rows from being found: the list's content must hold one row per
  // preset, named "Row1", "Row2", ..., each with its selection mark and ownership mark sprites as
  // its first two children, and one child more. Empty when the rows are sound or there is no list.
  static std::string FindThemeRowsProblem(const ScrolledRows* scroller, int presetCount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SaveCurrentTheme();
  void FindThemeRows();
  void MakeCurrent(int presetIndex);
  // A row's mark: child 0 shows the selection, child 1 the ownership.
  void SetSelectionMark(int row, bool selected);
  void SetOwnershipMark(int row, bool owned);
  void ClearSelectionMarks();
  engine::Routine ThemeUpdateDelay();

  std::vector<engine::Object*> themeRows;
  SettingsManager* settingsMan = nullptr;  // for the click sound; found beside it

  static inline int refCount = 0;  // ThemeHandlers created while the instance lives
  static inline ThemeHandler* instance = nullptr;
};

}  // namespace lumevard
