/*
 * Builds the parts a screen is put together from: a hidden root with its background, a title, top
 * bar buttons and a content panel. The root from BuildScreenFrame comes first, as the other parts
 * hang on the screen object they are given. Apart from the background's greys, colours come from
 * the theme's pool entries and the button tiers. Sorting orders count up from LAYER_SCREEN: the
 * panel lowest, button bodies and the panel's mark one above it, titles and button glyphs two
 * above.
 */
#include "screens/screen_frame_builder.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/icon_glyphs.h"
#include "presentation/simple_button_handler.h"
#include "presentation/text_fit_width.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_changer.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Layout in reference pixels. Everything stays within 236 of the middle, so it fits a view 473
// wide (the narrowest phones); a narrower view shrinks the screen.
constexpr float kScreenWidth = 473;
constexpr float kTopBarY = 440;
// With half a button (44) added, the bar reaches 228 from the middle, inside the 236 allowed.
constexpr float kTopBarX = 184;
constexpr int kTopBarButton = 88;
constexpr int kTopBarGlyph = 40;
constexpr float kTitleY = 340;
constexpr int kTitleFontSize = 40;
constexpr int kTitleIconSize = 56;
constexpr float kTitleWidth = 420;  // between the top bar's buttons' reach
constexpr int kPanelWidth = 440;
constexpr int kPanelHeight = 560;
constexpr int kPanelRadius = 40;
// At a height of 560 the panel reaches from -340 up to 220, below the title at 340.
constexpr float kPanelY = -60;
constexpr int kPanelGlyph = 150;
// The background's picture: lighter at the top, scaled to the screen.
constexpr int kBackgroundWidth = 16;
constexpr int kBackgroundHeight = 256;

}  // namespace

engine::Object* BuildScreenFrame(engine::Scene& scene, std::string name, GameScreensHandler& sh) {
  engine::Object* root = scene.CreateObject(std::move(name));
  root->AddComponent<FitToViewWidth>()->contentWidth = kScreenWidth;
  engine::Object* background = PlaceChild(*root, "Background", 0, 0);
  engine::SpriteRenderer* picture =
      AddSprite(*background,
                engine::TextureFactory::Gradient(kBackgroundWidth, kBackgroundHeight, engine::Color{0.93f, 0.93f, 0.93f, 1},
                                                 engine::Color{1, 1, 1, 1}),
                LAYER_BACKGROUND);
  TintFromTheme(*background, RendererTypeForTheme::SPRITE_RENDERER, POOL_SCREEN);
  // Adds one entry per call, so the list follows the order in which the screens are built.
  sh.backgrounds.push_back(picture);
  // The home screen's root leaves here hidden too; other code has to show it.
  root->SetActive(false);
  return root;
}

void AddScreenTitle(engine::Object& screen, std::string text, bool isIcon) {
  engine::Object* title = PlaceChild(screen, "Title", 0, kTitleY);
  // `text` is moved just once: an icon goes into the mesh here, while a text id leaves the mesh
  // empty and goes to Localize below.
  engine::TextMesh* mesh = AddText(*title, isIcon ? std::move(text) : std::string(), isIcon ? kTitleIconSize : kTitleFontSize,
                                   LAYER_SCREEN + 2);
  mesh->fontStyle = engine::FontStyle::BOLD;
  title->AddComponent<TextFitWidth>()->maxWidth = kTitleWidth;
  if (!isIcon) Localize(*title, std::move(text));
  TintFromTheme(*title, RendererTypeForTheme::TEXT_MESH, POOL_TITLE);
}

namespace {

// `Handler` needs what MakeButton uses: a `buttonTier` and the three pointer methods.
template <class Handler>
Handler* TopBarButton(engine::Object& screen, std::string name, const char* glyph, TopBarSide side) {
  const float x = side == TopBarSide::LEFT ? -kTopBarX : kTopBarX;
  auto* button = MakeButton<Handler>(screen, std::move(name), x, kTopBarY, kTopBarButton, kTopBarButton, TIER_SECONDARY,
                                     LAYER_SCREEN + 1);
  AddButtonLabel(button->object(), glyph, false, 0, 0, kTopBarGlyph, TIER_ICON, LAYER_SCREEN + 2);
  return button;
}

}  // namespace

ScreenChanger* AddTopBarButton(engine::Object& screen, std::string name, GameScreensHandler& sh, ScreenType from,
                               ScreenType to, const char* glyph, TopBarSide side) {
  // The click was bound while the button was made, but it reads these fields when it runs, so
  // filling them in afterwards is early enough.
  auto* button = TopBarButton<ScreenChanger>(screen, std::move(name), glyph, side);
  button->sh = &sh;
  button->fromScreenType = from;
  button->toScreenType = to;
  return button;
}

CustomButtonEvent* AddTopBarAction(engine::Object& screen, std::string name, const char* glyph, TopBarSide side) {
  // The handler and its pointer events sit on the same object, so the events are found there; the
  // handler's own click is already bound to them.
  return TopBarButton<SimpleButtonHandler>(screen, std::move(name), glyph, side)->object().GetComponent<CustomButtonEvent>();
}

// Must agree with the place TopBarButton uses: the right side gives (184, 440).
engine::Vector2 TopBarPlace(TopBarSide side) { return {side == TopBarSide::LEFT ? -kTopBarX : kTopBarX, kTopBarY}; }

ScreenChanger* AddBackButton(engine::Object& screen, GameScreensHandler& sh, ScreenType from, ScreenType to) {
  return AddTopBarButton(screen, "Back Button", sh, from, to, IconGlyph::CHEVRON_LEFT, TopBarSide::LEFT);
}

engine::Object* AddContentPanel(engine::Object& screen, const char* glyph) {
  engine::Object* panel = PlaceChild(screen, "Content", 0, kPanelY);
  AddSprite(*panel, engine::TextureFactory::RoundedRect(kPanelWidth, kPanelHeight, kPanelRadius), LAYER_SCREEN);
  TintFromTheme(*panel, RendererTypeForTheme::SPRITE_RENDERER, POOL_CARD);
  // A child of the panel, so its (0, 0) is the panel's middle, 60 below the screen's.
  engine::Object* mark = PlaceChild(*panel, "Mark", 0, 0);
  AddText(*mark, glyph, kPanelGlyph, LAYER_SCREEN + 1);
  TintFromTheme(*mark, RendererTypeForTheme::TEXT_MESH, POOL_DIVIDER);
  return panel;
}

}  // namespace lumevard
