#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"

namespace lumevard {

// The game's visual themes, authored with the scene. A preset is addressed by its position in
// `themePresets` (the preset index) or by its `themeId`.
class ThemeContainer : public engine::Behaviour {
 public:
  // One tier of button colours: every button of a tier looks alike within a theme.
  struct ButtonEventColors {
    engine::Color active;    // resting, phase ACTIVE
    engine::Color deactive;  // resting, phase DEACTIVE
    engine::Color pressed;   // while a finger holds the button
    engine::Color disabled;  // phase DISABLED
  };

  // One complete look. Dot lists (`circleSprites`, `circleColors`) are indexed by the colour code,
  // element 0 being an empty cell; silhouette and line lists by the colour code minus 1.
  struct ThemePreset {
    std::string themeName;  // shown as stored, in every language
    std::string themeId;    // "TH001" ... : the theme's key in storage and in the cloud
    std::vector<engine::SpritePtr> lineSprites;  // [0] the main stroke, then strokes drawn behind it
    std::vector<engine::Color> lineColors;
    engine::SpritePtr circleShadowSprite;
    engine::Color circleShadowColor;
    float emptyCellShadowScale = 1;  // an empty cell's shadow beside a dot's: its picture is smaller
    std::vector<engine::SpritePtr> circleSprites;
    std::vector<engine::Color> circleColors;
    std::vector<engine::SpritePtr> silhouetteCircleSprites;
    std::vector<engine::Color> silhouetteCircleColors;
    engine::SpritePtr linearFrameSprite;
    std::vector<engine::SpritePtr> diagonalFrameSprites;  // corners, edges and middle pieces
    engine::Color insidePanelsColor;
    engine::Color outsidePanelsColor;
    engine::SpritePtr backgroundSprite;
    engine::Color backgroundColor;
    engine::SpriteDrawMode backgroundDrawMode = engine::SpriteDrawMode::SIMPLE;
    std::vector<ButtonEventColors> buttonEventColors;  // by a button's tier
    std::vector<engine::Color> colorPool;              // free palette, by a widget's entry index
  };

  // What every preset must hold for the board, the buttons and the fades to read it blindly.
  static constexpr int kColorCodes = 9;            // codes 1..9; 0 is an empty cell
  static constexpr int kDiagonalFramePieces = 8;
  static constexpr int kMinColorPoolEntries = 15;  // the fades read entries 4 and 14

  ThemeContainer() = default;
  explicit ThemeContainer(std::vector<ThemePreset> presets) : themePresets(std::move(presets)) {}

  std::vector<ThemePreset> themePresets;

  // The index of the first preset with this id; -1 when none has it.
  int IndexOf(std::string_view themeId) const;
  // The preset at `index`; null when the index is out of range.
  const ThemePreset* PresetAt(int index) const;
};

// What is missing or wrong in a preset (the first thing found), or empty when it is complete.
// `tiers` is the number of button tiers the scene's buttons use.
std::string FindThemePresetProblem(const ThemeContainer::ThemePreset& preset, int tiers);
// The same for a whole list, naming the preset; also refuses an empty list and repeated ids.
std::string FindThemePresetsProblem(const std::vector<ThemeContainer::ThemePreset>& presets, int tiers);

}  // namespace lumevard
