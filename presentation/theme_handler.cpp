/*
 * Holds the current preset and shows it in the theme list. Awake starts with the first preset;
 * afterwards a tap, the stored id or a reset picks another, and each of these moves the selection
 * mark and raises OnThemeChanged, on which listeners read currentTheme again. Marks go through row
 * indexes that match preset indexes, and every mark call does nothing while themeRows is empty. Of
 * these paths, a tap alone writes to storage.
 */
#include "presentation/theme_handler.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "presentation/game_analytics.h"
#include "presentation/profile_services.h"
#include "presentation/settings_manager.h"
#include "presentation/scrolled_rows.h"

namespace lumevard {
namespace {

constexpr std::string_view kThemeKey = "uTheme";
constexpr int kClickSound = 1;

std::string RowName(int number) { return "Row" + std::to_string(number); }

// The profile, once it holds the device's identifier: the theme is kept only scrambled with it.
const ProfileServices* Scrambler() {
  const ProfileServices* profile = ProfileServices::Instance();
  return profile && profile->CanScramble() ? profile : nullptr;
}

engine::SpriteRenderer* MarkOf(engine::Object* row, int child) {
  engine::Object* mark = row && child < row->childCount() ? row->child(child) : nullptr;
  return mark ? mark->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void ThemeHandler::Awake() {
  if (++refCount > 1) {
    object().Destroy();
    return;
  }
  instance = this;
  themeContainer = GetComponent<ThemeContainer>();
  settingsMan = GetComponent<SettingsManager>();
  if (!themeContainer || themeContainer->themePresets.empty()) {
    engine::Log::Error("ThemeHandler: no theme presets beside it; nothing can be drawn in a theme");
    return;
  }
  SetTheme(themeContainer->themePresets[0].themeId);
  // Comes before the marks, which need themeRows filled.
  FindThemeRows();
  SetSelectionMark(0, true);
  SetOwnershipMark(0, true);
  SetSelectionMark(1, false);
  SetOwnershipMark(1, true);
}

void ThemeHandler::OnDestroy() {
  // A rejected duplicate ends here too and must not clear the statics of the handler still in use.
  if (instance != this) return;
  // A later game scene makes its own.
  instance = nullptr;
  refCount = 0;
}

void ThemeHandler::FindThemeRows() {
  themeRows.clear();
  if (!themeScroller) return;
  const int presets = static_cast<int>(themeContainer->themePresets.size());
  if (std::string problem = FindThemeRowsProblem(themeScroller, presets); !problem.empty()) {
    engine::Log::Error("ThemeHandler: " + problem + "; the theme rows show no marks");
    return;
  }
  // The check above found each of these rows with both marks, so no null is stored.
  for (int number = 1; number <= presets; ++number) themeRows.push_back(themeScroller->Rows()->FindChild(RowName(number)));
}

std::string ThemeHandler::FindThemeRowsProblem(const ScrolledRows* scroller, int presetCount) {
  if (!scroller) return {};
  const engine::Object* content = scroller->Rows();
  if (!content) return "the theme list has no content";
  // Eight presets need nine children, the extra one being the end piece BuildThemeRows places
  // below the rows.
  if (content->childCount() != presetCount + 1)
    return "the theme list holds " + std::to_string(content->childCount()) + " children, needs one row for each of " +
           std::to_string(presetCount) + " themes and one more";
  for (int number = 1; number <= presetCount; ++number) {
    engine::Object* row = content->FindChild(RowName(number));
    if (!row) return "the theme list has no row named \"" + RowName(number) + "\"";
    if (!MarkOf(row, 0) || !MarkOf(row, 1))
      return "\"" + RowName(number) + "\" needs a selection mark and an ownership mark sprite as its first two children";
  }
  return {};
}

void ThemeHandler::SetTheme(std::string_view id) {
  if (themeContainer) MakeCurrent(themeContainer->IndexOf(id));
}

void ThemeHandler::MakeCurrent(int presetIndex) {
  const ThemeContainer::ThemePreset* preset = themeContainer ? themeContainer->PresetAt(presetIndex) : nullptr;
  if (!preset) return;
  // The index and the pointer are set together, and an index out of range leaves both as they
  // were. The pointer leads into themePresets, so adding or removing presets later could leave it
  // dangling.
  currentThemeIndex = presetIndex;
  currentTheme = preset;
}

void ThemeHandler::SetThemeAndUpdate(std::string_view id) {
  if (!themeContainer) return;
  const std::vector<ThemeContainer::ThemePreset>& presets = themeContainer->themePresets;
  const ProfileServices* profile = ProfileServices::Instance();
  // Only rows from index 2 on are looked up; when no theme is owned they keep the marks they have.
  if (profile && profile->OwnsAnyTheme())
    for (int k = 2; k < static_cast<int>(presets.size()); ++k)
      SetOwnershipMark(k, profile->DoesUserHaveTheme(presets[static_cast<std::size_t>(k)].themeId));

  ClearSelectionMarks();
  if (profile && profile->DoesUserHaveTheme(id)) {
    SetTheme(id);
  } else {
    // An id that is not owned still counts when it is the second preset's. With the built-in
    // presets, "TH002" gives index 1 and an unowned "TH005" falls back to 0.
    MakeCurrent(presets.size() > 1 && presets[1].themeId == id ? 1 : 0);
  }
  // Marked by index, not by id: SetTheme ignores an unknown id, and then the previous theme's row
  // gets its mark back.
  SetSelectionMark(currentThemeIndex, true);
  StartRoutine(ThemeUpdateDelay());
}

engine::Routine ThemeHandler::ThemeUpdateDelay() {
  // The subscriber count is read after the wait, so a listener that joins later in this frame is
  // still told.
  co_await engine::EndOfFrame{};
  if (OnThemeChanged.subscriberCount() > 0) OnThemeChanged.Raise();
}

void ThemeHandler::ThemeButtonPressed(std::string_view id) {
  if (!themeContainer || (themeScroller && !themeScroller->CheckClickable())) return;
  const ProfileServices* profile = ProfileServices::Instance();
  // The first two presets are everyone's; the others are chosen only when owned.
  const int index = themeContainer->IndexOf(id);
  if (settingsMan) settingsMan->PlaySFX(kClickSound);
  // Index -1 is an unknown id, and 0 or 1 needs no ownership; from 2 on, a missing profile refuses
  // the tap just as an unowned theme does. The click sound comes earlier, so a refused tap is
  // heard too.
  if (index < 0 || (index > 1 && !(profile && profile->DoesUserHaveTheme(id)))) return;
  ClearSelectionMarks();
  MakeCurrent(index);
  SetSelectionMark(currentThemeIndex, true);
  if (OnThemeChanged.subscriberCount() > 0) OnThemeChanged.Raise();
  SaveCurrentTheme();
}

void ThemeHandler::SaveCurrentTheme() {
  if (!currentTheme) return;
  const ProfileServices* profile = Scrambler();
  if (profile) {
    // The key is scrambled as well as the id, so StoredThemeId has to scramble it the same way to
    // find the entry.
    engine::Prefs::SetString(profile->EncryptString(kThemeKey), profile->EncryptString(currentTheme->themeId));
    engine::Prefs::Save();
  } else {
    engine::Log::Warning("ThemeHandler: no profile to scramble the theme with; the choice lasts until the game ends");
  }
  LogEvent("Theme", "Theme Action", currentTheme->themeId, 1, true);
}

const ThemeContainer::ThemePreset* ThemeHandler::PresetAt(int index) {
  return instance && instance->themeContainer ? instance->themeContainer->PresetAt(index) : nullptr;
}

std::string ThemeHandler::StoredThemeId() {
  const ProfileServices* profile = Scrambler();
  const std::string key = profile ? profile->EncryptString(kThemeKey) : std::string();
  // A profile that cannot scramble yet also gives the default, so a caller that asks too early
  // gets "TH001" even when another theme is kept.
  if (!profile || !engine::Prefs::HasKey(key)) return std::string(kDefaultThemeId);
  return profile->DecryptString(engine::Prefs::GetString(key));
}

std::string ThemeHandler::GetPrizeText(std::string_view themeId) const {
  const ThemeContainer::ThemePreset* preset = themeContainer ? themeContainer->PresetAt(themeContainer->IndexOf(themeId)) : nullptr;
  return preset ? preset->themeName : std::string();
}

void ThemeHandler::GivePrizeTheme(std::string_view themeId) {
  if (themeContainer) SetOwnershipMark(themeContainer->IndexOf(themeId), true);
}

void ThemeHandler::ResetTheme() {
  // Nothing is stored here, so the id kept on the device stays as it was.
  MakeCurrent(0);
  ClearSelectionMarks();
  for (int row = 1; row < static_cast<int>(themeRows.size()); ++row) SetOwnershipMark(row, false);
  SetSelectionMark(0, true);
  if (OnThemeChanged.subscriberCount() > 0) OnThemeChanged.Raise();
}

void ThemeHandler::SetSelectionMark(int row, bool selected) {
  if (row < 0 || row >= static_cast<int>(themeRows.size())) return;
  if (engine::SpriteRenderer* mark = MarkOf(themeRows[static_cast<std::size_t>(row)], 0))
    mark->sprite = toggleSprites[selected ? 1 : 0];
}

void ThemeHandler::SetOwnershipMark(int row, bool owned) {
  if (row < 0 || row >= static_cast<int>(themeRows.size())) return;
  if (engine::SpriteRenderer* mark = MarkOf(themeRows[static_cast<std::size_t>(row)], 1))
    mark->sprite = previewAndTickSprites[owned ? 1 : 0];
}

void ThemeHandler::ClearSelectionMarks() {
  for (int row = 0; row < static_cast<int>(themeRows.size()); ++row) SetSelectionMark(row, false);
}

}  // namespace lumevard
