/*
 * Builds the game's themes from short descriptions. BuiltInThemePresets lists one ThemeLook per
 * theme, and MakePreset spreads each into a full preset: the dot colours fill the dot, target and
 * line lists, while the palette goes through ColorPool and ButtonTiers to colour widgets and
 * buttons. A new theme is thus a new entry in the table, and a change to one of those functions
 * reaches every theme at once. Each call returns a list of its own.
 */
#include "presentation/theme_presets.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "presentation/letter_spacing.h"
#include "presentation/lumevard_localization.h"
#include "presentation/theme_sprites.h"

namespace lumevard {
namespace {

using engine::Color;
using engine::SpritePtr;
using Preset = ThemeContainer::ThemePreset;
using Tier = ThemeContainer::ButtonEventColors;

constexpr Color Hex(unsigned rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }
constexpr Color Mix(Color a, Color b, float t) { return engine::mathf::Lerp(a, b, t); }
// The black carries c's own alpha, so only red, green and blue fall: an amount of 0.2 leaves 80
// percent of each and the same opacity.
constexpr Color Darker(Color c, float amount) { return Mix(c, Color{0, 0, 0, c.a}, amount); }

// The colours a theme's screens are made of; the pool and the button tiers follow from them.
struct Palette {
  Color screen;     // the ground of the screens around the board
  Color surface;    // cards and popups
  Color ink;        // text and icons
  Color inkSoft;    // secondary text
  Color title;      // headings
  Color accent;     // primary buttons
  Color accent2;    // popup buttons
  Color accentInk;  // what is drawn on the accent
  Color muted;      // a button that is not chosen
  Color fade;       // the full-screen fade
};

// A whole theme in a few lines: the dots by colour code (0 the empty cell), the pictures and the
// palette.
struct ThemeLook {
  // The entries of the table below fill these members by position, so moving one here means moving
  // its value in every entry.
  const char* themeId;
  std::string name;
  // Ten colours, code 0 first. A shorter list still compiles, with the last codes left at a
  // default colour, so count them when editing.
  std::array<Color, ThemeContainer::kColorCodes + 1> dots;
  SpritePtr dot, empty;
  float emptyShadowScale;
  SpritePtr target;
  float targetAlpha;
  // Element 0 becomes the main stroke and the rest lie behind it, so a Halo has to follow its
  // Stroke.
  std::vector<SpritePtr> strokes;
  Color shadow;
  Color outsidePanels;  // the frame round the board too, so its window is all that shows
  SpritePtr background;
  Color backgroundTint;
  engine::SpriteDrawMode backgroundMode;
  Palette palette;
};

std::vector<Color> ColorPool(const Palette& p) {
  // Sized from the enum, so a new role gets a slot by itself, but the slot keeps a default colour
  // until it is assigned below.
  std::vector<Color> pool(COLOR_POOL_ENTRIES);
  pool[POOL_TEXT] = p.ink;
  pool[POOL_TEXT_SOFT] = p.inkSoft;
  pool[POOL_TITLE] = p.title;
  pool[POOL_ICON] = p.ink;
  pool[POOL_EDITOR] = Mix(p.screen, p.surface, 0.5f);
  pool[POOL_CARD] = p.surface;
  pool[POOL_CARD_TEXT] = p.ink;
  pool[POOL_ACCENT] = p.accent;
  // 45 percent accent and 55 percent surface. The mix is a solid colour rather than a see-through
  // accent, so what lies behind does not show.
  pool[POOL_ACCENT_SOFT] = Mix(p.accent, p.surface, 0.55f);
  pool[POOL_LOCKED] = Mix(p.inkSoft, p.surface, 0.4f);
  pool[POOL_POPUP] = p.surface;
  pool[POOL_POPUP_TEXT] = p.ink;
  // The one entry not taken from the palette: 55 percent black in every theme, dark ones included.
  pool[POOL_BACKDROP] = Hex(0x000000, 0.55f);
  pool[POOL_DIVIDER] = Mix(p.ink, p.surface, 0.85f);
  pool[POOL_FADE] = p.fade;
  pool[POOL_SCREEN] = p.screen;
  return pool;
}

std::vector<Tier> ButtonTiers(const Palette& p) {
  // Each tier below lists its colours in the order active, deactive, pressed, disabled.
  std::vector<Tier> tiers(BUTTON_TIERS);
  tiers[TIER_PRIMARY] = {p.accent, Mix(p.accent, p.muted, 0.65f), Darker(p.accent, 0.2f), p.muted.WithAlpha(0.6f)};
  // Pressing moves a quiet button 14 percent towards the ink instead of towards black, so it shows
  // under dark themes too. In TH001 the white surface gets darker; in TH003 the red channel rises
  // from 47 towards 246, to about 75.
  tiers[TIER_SECONDARY] = {p.surface, Mix(p.surface, p.screen, 0.6f), Mix(p.surface, p.ink, 0.14f),
                           p.surface.WithAlpha(0.45f)};
  // An icon has no filled ground of its own, so a press shows as a change to the accent.
  tiers[TIER_ICON] = {p.ink, p.inkSoft, p.accent, p.inkSoft.WithAlpha(0.4f)};
  tiers[TIER_POPUP] = {p.accent2, Mix(p.accent2, p.muted, 0.65f), Darker(p.accent2, 0.2f), p.muted.WithAlpha(0.6f)};
  // A label keeps one colour and varies only its opacity, so the button under it shows through: 1
  // at rest, 0.55 deactive, 0.7 pressed and 0.35 disabled.
  tiers[TIER_LABEL] = {p.accentInk, p.accentInk.WithAlpha(0.55f), p.accentInk.WithAlpha(0.7f),
                       p.accentInk.WithAlpha(0.35f)};
  return tiers;
}

Preset MakePreset(const ThemeLook& look) {
  Preset p;
  p.themeName = look.name;
  p.themeId = look.themeId;
  p.lineSprites = look.strokes;
  p.circleShadowSprite = ThemeSprites::DotShadow();
  p.circleShadowColor = look.shadow;
  p.emptyCellShadowScale = look.emptyShadowScale;
  // The empty cell goes in first, so the dot lists hold ten entries and are read by the code
  // itself, while the target and line lists start at code 1 and hold nine. Code 3 is
  // circleColors[3] but lineColors[2].
  p.circleSprites.push_back(look.empty);
  p.circleColors.push_back(look.dots[0]);
  for (int code = 1; code <= ThemeContainer::kColorCodes; ++code) {
    const Color c = look.dots[static_cast<std::size_t>(code)];
    p.circleSprites.push_back(look.dot);
    p.circleColors.push_back(c);
    p.silhouetteCircleSprites.push_back(look.target);
    p.silhouetteCircleColors.push_back(c.WithAlpha(look.targetAlpha));
    p.lineColors.push_back(c);
  }
  p.linearFrameSprite = ThemeSprites::FrameWindow();
  p.diagonalFrameSprites = ThemeSprites::DiagonalFramePieces();
  p.insidePanelsColor = look.outsidePanels;
  p.outsidePanelsColor = look.outsidePanels;
  p.backgroundSprite = look.background;
  p.backgroundColor = look.backgroundTint;
  p.backgroundDrawMode = look.backgroundMode;
  p.buttonEventColors = ButtonTiers(look.palette);
  p.colorPool = ColorPool(look.palette);
  return p;
}

// The softness is fixed at 2; TH006 uses 1 and so calls LineStroke itself.
SpritePtr Stroke(int thickness) { return ThemeSprites::LineStroke(thickness, 2); }
SpritePtr Halo(int thickness, int softness, Color color) { return ThemeSprites::LineStroke(thickness, softness, color); }

// As a tint, white leaves a picture's own colours unchanged. The themes with a Backdrop use it
// because their colours are already in the picture, while the tiled ones give a tint of their own.
constexpr Color kWhite = Hex(0xffffff);
constexpr auto kSimple = engine::SpriteDrawMode::SIMPLE;
constexpr auto kTiled = engine::SpriteDrawMode::TILED;
// An empty cell's shadow fits its picture: a pip, a ring or a tile is smaller than a dot.
constexpr float kPipShadow = 0.35f, kRingShadow = 0.8f, kTileShadow = 0.5f;

// A theme's name as the game stores its texts: the English text of the name's text id, letter
// spaced. The names are the same in every language.
std::string ThemeName(std::string_view textId) {
  return LumevardLocalization::Text(LumevardLocalization::ENGLISH, textId);
}

}  // namespace

std::vector<Preset> BuiltInThemePresets() {
  using S = ThemeSprites;
  // The order matters beyond this table. ThemeHandler starts with index 0 and lets a player choose
  // index 0 or 1 without owning it, and the theme list names its rows by position, so a theme
  // inserted ahead of TH002 would push it to index 2 and make it need ownership. A new theme
  // belongs at the end.
  const ThemeLook looks[] = {
      {"TH001", ThemeName("pure"),
       {Hex(0xd8d2c8), Hex(0xe5484d), Hex(0xf5922f), Hex(0xf2c94c), Hex(0x4cb782), Hex(0x2bb3c0), Hex(0x3d7bd9),
        Hex(0x8b63d6), Hex(0xe060a8), Hex(0x6e7681)},
       S::FlatDot(), S::EmptyPip(), kPipShadow, S::TargetRing(), 0.75f,
       {Stroke(18)},
       Hex(0x000000, 0.16f),
       Hex(0xefebe4),
       S::Backdrop(Hex(0xf7f4ef), Hex(0xffffff)), kWhite, kSimple,
       {Hex(0xf4f1ec), Hex(0xffffff), Hex(0x2f2a26), Hex(0x8a837b), Hex(0x2f2a26), Hex(0x3d7bd9), Hex(0xe5484d),
        Hex(0xffffff), Hex(0xc9c2b8), Hex(0xf4f1ec)}},
      {"TH002", ThemeName("candy"),
       {Hex(0xf3cad5), Hex(0xff5c8a), Hex(0xff8e5e), Hex(0xffc94d), Hex(0x8fd16a), Hex(0x3ccfb4), Hex(0x52a8f2),
        Hex(0xa27ceb), Hex(0xf77fd8), Hex(0xb9825e)},
       S::ShadedDot(), S::EmptyPip(), kPipShadow, S::TargetHalo(), 0.7f,
       {Stroke(20), Halo(32, 3, Hex(0xffffff, 0.95f))},
       Hex(0x7a2a4a, 0.18f),
       Hex(0xffe3ec),
       S::Backdrop(Hex(0xffeaf1), Hex(0xfff7fa)), kWhite, kSimple,
       {Hex(0xffeff4), Hex(0xffffff), Hex(0x5a2140), Hex(0xb07a93), Hex(0xff5c8a), Hex(0xff5c8a), Hex(0x52a8f2),
        Hex(0xffffff), Hex(0xf1c3d2), Hex(0xffeff4)}},
      {"TH003", ThemeName("candyDark"),
       {Hex(0x3e2a4d), Hex(0xff4f7b), Hex(0xff8a4c), Hex(0xffd147), Hex(0x7ee081), Hex(0x2ee6c5), Hex(0x4da3ff),
        Hex(0xb08cff), Hex(0xff7ad9), Hex(0xd9a27a)},
       S::ShadedDot(), S::EmptyPip(), kPipShadow, S::TargetHalo(), 0.6f,
       {Stroke(20), Halo(32, 3, Hex(0x1a0f22, 0.9f))},
       Hex(0x000000, 0.45f),
       Hex(0x1b1024),
       S::Backdrop(Hex(0x22142d), Hex(0x33203f)), kWhite, kSimple,
       {Hex(0x1f1229), Hex(0x2f1e3c), Hex(0xf6e9f2), Hex(0xa68aae), Hex(0xff7ad9), Hex(0xff4f7b), Hex(0x4da3ff),
        Hex(0xffffff), Hex(0x4a3558), Hex(0x1f1229)}},
      {"TH004", ThemeName("bubble"),
       {Hex(0xffffff, 0.14f), Hex(0xff5a6e), Hex(0xffa24a), Hex(0xffe15c), Hex(0x6fe39a), Hex(0xf2fbff),
        Hex(0x5a8dff), Hex(0xb48cff), Hex(0xff86d3), Hex(0x6ff2e0)},
       S::BubbleDot(), S::EmptyPip(), kPipShadow, S::TargetGlow(), 0.8f,
       {Stroke(16), Halo(30, 10, Hex(0xffffff, 0.28f))},
       Hex(0x021b2b, 0.35f),
       Hex(0x0b3b57),
       S::Backdrop(Hex(0x0e4668), Hex(0x1c77a0)), kWhite, kSimple,
       {Hex(0x0d4262), Hex(0x155a80), Hex(0xeaf8ff), Hex(0x8fc3db), Hex(0x6ff2e0), Hex(0x1fb5d6), Hex(0xff86d3),
        Hex(0xffffff), Hex(0x2d6e8e), Hex(0x0d4262)}},
      {"TH005", ThemeName("neon"),
       {Hex(0xffffff, 0.12f), Hex(0xff2e63), Hex(0xff9100), Hex(0xffea00), Hex(0x39ff14), Hex(0x00e5ff),
        Hex(0x2f7bff), Hex(0xb026ff), Hex(0xff3cd0), Hex(0xf4f4ff)},
       S::NeonDot(), S::EmptyRing(), kRingShadow, S::TargetGlow(), 0.7f,
       {Stroke(12), Halo(40, 18, Hex(0xffffff, 0.35f))},
       Hex(0x000000, 0.5f),
       Hex(0x06060c),
       S::Backdrop(Hex(0x0a0a14), Hex(0x141028)), kWhite, kSimple,
       {Hex(0x0a0a14), Hex(0x15152a), Hex(0xf4f4ff), Hex(0x8a8ab0), Hex(0x00e5ff), Hex(0xff2e88), Hex(0x00b8d4),
        Hex(0xffffff), Hex(0x2a2a48), Hex(0x05050a)}},
      {"TH006", ThemeName("graphic"),
       {Hex(0xd8d1c0), Hex(0xe63946), Hex(0xf77f00), Hex(0xfcbf49), Hex(0x2a9d8f), Hex(0x48cae4), Hex(0x1d4e89),
        Hex(0x7b4ea3), Hex(0xff70a6), Hex(0x3a3a3a)},
       S::InkTile(), S::EmptyTile(), kTileShadow, S::TargetSquare(), 0.8f,
       {ThemeSprites::LineStroke(16, 1), Halo(28, 1, Hex(0x1a1a1a))},
       Hex(0x1a1a1a, 0.35f),
       Hex(0x1a1a1a),
       S::DotGridTile(), Hex(0xf4efe3), kTiled,
       {Hex(0xf4efe3), Hex(0xffffff), Hex(0x1a1a1a), Hex(0x6b6559), Hex(0xe63946), Hex(0x1d4e89), Hex(0xe63946),
        Hex(0xffffff), Hex(0xcfc7b6), Hex(0x1a1a1a)}},
      {"TH007", ThemeName("maze"),
       {Hex(0xc7cfbc), Hex(0xc8553d), Hex(0xee8a3a), Hex(0xe9c46a), Hex(0x5e8c4a), Hex(0x3c9d8f), Hex(0x40609f),
        Hex(0x86638a), Hex(0xd98e8e), Hex(0x6b5845)},
       S::RoundedTile(), S::EmptyTile(), kTileShadow, S::TargetSquare(), 0.7f,
       {Stroke(18)},
       Hex(0x1f2a1c, 0.25f),
       Hex(0x3e5641),
       S::BrickTile(), Hex(0xe6eadf), kTiled,
       {Hex(0xe9ece2), Hex(0xf7f8f3), Hex(0x2e3b2c), Hex(0x7c8a76), Hex(0x3e5641), Hex(0x5e8c4a), Hex(0xc8553d),
        Hex(0xffffff), Hex(0xc2cab7), Hex(0x3e5641)}},
      {"TH008", SpaceLetters("snow"),
       {Hex(0xffffff, 0.55f), Hex(0xe23b53), Hex(0xf29a4a), Hex(0xf5ce5b), Hex(0x2f9e74), Hex(0x3fc1ec),
        Hex(0x3559a8), Hex(0x8c7ad6), Hex(0xef7fae), Hex(0x7d8fa0)},
       S::FrostDot(), S::EmptyPip(), kPipShadow, S::TargetRing(), 0.7f,
       {Stroke(16), Halo(28, 3, Hex(0xffffff, 0.9f))},
       Hex(0x27476b, 0.22f),
       Hex(0xd7e8f4),
       S::SnowTile(), Hex(0xddeef9), kTiled,
       {Hex(0xe6f1f9), Hex(0xffffff), Hex(0x1e3a56), Hex(0x7d98b0), Hex(0x3559a8), Hex(0x3f8fd4), Hex(0xe23b53),
        Hex(0xffffff), Hex(0xc3d6e6), Hex(0xffffff)}},
  };
  std::vector<Preset> presets;
  // Keeps the table's order, so TH001 lands at index 0 and TH008 at 7.
  for (const ThemeLook& look : looks) presets.push_back(MakePreset(look));
  return presets;
}

}  // namespace lumevard
