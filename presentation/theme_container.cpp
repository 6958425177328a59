/*
 * Looks up theme presets by id or index and checks them for missing data. The checks return the
 * first problem as readable text, or an empty string when there is none. FindThemePresetsProblem
 * runs the single-preset check on each entry in order and adds the rule that ids are unique.
 */
#include "presentation/theme_container.h"

#include <algorithm>
#include <set>

namespace lumevard {
namespace {

using Preset = ThemeContainer::ThemePreset;

// True for an empty list, so a missing list has to be caught by its length check.
bool AllSet(const std::vector<engine::SpritePtr>& sprites) {
  return std::all_of(sprites.begin(), sprites.end(), [](const engine::SpritePtr& s) { return s && s->texture; });
}

// "circleColors holds 3 entries, needs 10", or empty when the list is long enough.
std::string ListProblem(std::string_view field, std::size_t size, std::size_t needed) {
  if (size >= needed) return {};
  return std::string(field) + " holds " + std::to_string(size) + " entries, needs " + std::to_string(needed);
}

}  // namespace

// The first match wins; -1 means not found, which PresetAt turns into null.
int ThemeContainer::IndexOf(std::string_view themeId) const {
  for (std::size_t i = 0; i < themePresets.size(); ++i)
    if (themePresets[i].themeId == themeId) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the preset vector, so adding or removing presets can invalidate it.
const ThemeContainer::ThemePreset* ThemeContainer::PresetAt(int index) const {
  if (index < 0 || index >= static_cast<int>(themePresets.size())) return nullptr;
  return &themePresets[static_cast<std::size_t>(index)];
}

std::string FindThemePresetProblem(const Preset& p, int tiers) {
  constexpr std::size_t codes = ThemeContainer::kColorCodes;
  if (p.themeId.empty()) return "no theme id";
  if (p.themeName.empty()) return "no theme name";
  // A negative count would turn into a huge unsigned number and make each list look too short.
  const std::size_t tierCount = static_cast<std::size_t>(std::max(tiers, 0));
  // The messages are all built before the loop, and their order here decides which one is
  // reported. Lists longer than needed pass.
  for (const std::string& problem : {
           ListProblem("circleSprites", p.circleSprites.size(), codes + 1),
           ListProblem("circleColors", p.circleColors.size(), codes + 1),
           ListProblem("silhouetteCircleSprites", p.silhouetteCircleSprites.size(), codes),
           ListProblem("silhouetteCircleColors", p.silhouetteCircleColors.size(), codes),
           ListProblem("lineSprites", p.lineSprites.size(), 1),
           ListProblem("lineColors", p.lineColors.size(), codes),
           ListProblem("diagonalFrameSprites", p.diagonalFrameSprites.size(), ThemeContainer::kDiagonalFramePieces),
           ListProblem("buttonEventColors", p.buttonEventColors.size(), tierCount),
           ListProblem("colorPool", p.colorPool.size(), ThemeContainer::kMinColorPoolEntries),
       })
    if (!problem.empty()) return problem;
  // Runs after the length checks, so the lists are filled by now. Each entry must have a texture,
  // extra ones included; single sprites are wrapped in a list to share the test.
  const std::pair<std::string_view, bool> sprites[] = {
      {"circleSprites", AllSet(p.circleSprites)},
      {"silhouetteCircleSprites", AllSet(p.silhouetteCircleSprites)},
      {"lineSprites", AllSet(p.lineSprites)},
      {"diagonalFrameSprites", AllSet(p.diagonalFrameSprites)},
      {"circleShadowSprite", AllSet({p.circleShadowSprite})},
      {"linearFrameSprite", AllSet({p.linearFrameSprite})},
      {"backgroundSprite", AllSet({p.backgroundSprite})},
  };
  for (const auto& [field, set] : sprites)
    if (!set) return std::string(field) + " has a sprite missing";
  return {};
}

std::string FindThemePresetsProblem(const std::vector<Preset>& presets, int tiers) {
  if (presets.empty()) return "no theme presets";
  std::set<std::string> ids;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const Preset& p = presets[i];
    // The index is always named, because the id may be the very thing that is missing: "theme
    // preset 2: no theme id".
    const std::string name = "theme preset " + std::to_string(i) + (p.themeId.empty() ? "" : " (" + p.themeId + ")");
    if (std::string problem = FindThemePresetProblem(p, tiers); !problem.empty()) return name + ": " + problem;
    // `second` is false when the id was already in the set, so the later of two equal presets is
    // the one reported.
    if (!ids.insert(p.themeId).second) return name + ": its id is used by an earlier preset";
  }
  return {};
}

}  // namespace lumevard
