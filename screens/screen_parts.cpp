/*
 * Puts the screens' controls together from small parts: a button is a body with pointer events, a
 * handler and a label, and a popup is a shade with a panel in front of it. The more special popups
 * start from BuildPopup and add to its panel, so a change there reaches them all. A button's body
 * has to exist before its label, because the label looks up the body's pointer events to follow
 * the touch. Popups are hidden once built, and closing one only hides it again, so it can be shown
 * any number of times.
 */
#include "screens/screen_parts.h"

#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/icon_glyphs.h"
#include "presentation/lumevard_localization.h"
#include "presentation/simple_button_handler.h"
#include "presentation/text_fit_width.h"
#include "presentation/theme_presets.h"

namespace lumevard {
namespace {

// A shade wider than any phone's screen; the view is 10.24 units high.
constexpr float kShadeWidth = 40;
constexpr float kShadeHeight = 12;
constexpr float kPopupZ = -2;       // popups lie in front of the screens' buttons
// Applied twice, as the panel lies this far in front of the shade and each popup button this far
// in front of the panel. The shade's collider covers the whole view, so a button level with it
// could lose its touches.
constexpr float kInFront = -0.01f;  // and their buttons in front of their shade
constexpr int kPopupRadius = 40;
constexpr int kPopupButtonHeight = 88;
constexpr int kPopupLabelSize = 28;
constexpr int kPopupGlyphSize = 38;
constexpr int kFittedMargin = 20;  // a fitted text's room on each side of the panel
constexpr float kHelpOkFromFoot = 60;
constexpr int kHelpOkWidth = 150;

}  // namespace

engine::TextMesh* AddThemedText(engine::Object& parent, std::string name, std::string textId, float x, float y,
                                int fontSize, int poolEntry, int order, std::vector<int> fontSizes) {
  // The mesh starts empty and gets its text from Localize under `textId`.
  engine::Object* holder = PlaceChild(parent, std::move(name), x, y);
  engine::TextMesh* mesh = AddText(*holder, {}, fontSize, order);
  Localize(*holder, std::move(textId), std::move(fontSizes));
  TintFromTheme(*holder, RendererTypeForTheme::TEXT_MESH, poolEntry);
  return mesh;
}

// Works on `on` itself rather than on a child, so the sprite, the touch area and the events share
// one object. The events come back unbound; MakeButton binds the handler to them.
CustomButtonEvent* AddButtonBody(engine::Object& on, int width, int height, int radius, int order) {
  AddSprite(on, engine::TextureFactory::RoundedRect(width, height, radius), order);
  Touchable(on, width, height);
  return on.AddComponent<CustomButtonEvent>();
}

engine::TextMesh* AddButtonLabel(engine::Object& button, std::string text, bool localized, float x, float y,
                                 int fontSize, int tier, int order, std::vector<int> fontSizes) {
  engine::Object* holder = PlaceChild(button, localized ? "Label" : "Icon", x, y);
  // `text` is moved either here, as a fixed text, or into Localize below, never in both places.
  engine::TextMesh* mesh = AddText(*holder, localized ? std::string() : std::move(text), fontSize, order);
  if (localized) Localize(*holder, std::move(text), std::move(fontSizes));
  auto* look = holder->AddComponent<SimpleButtonHandlerForText>();
  look->buttonTier = tier;
  // The label's handler joins the body's on the same events, so both change colour together. On an
  // object without these events the label is still shown but doesn't react to touches.
  if (auto* events = button.GetComponent<CustomButtonEvent>()) {
    events->onPointerDown.Bind(look, &SimpleButtonHandlerForText::OnPointerDown);
    events->onPointerUp.Bind(look, &SimpleButtonHandlerForText::OnPointerUp);
  }
  return mesh;
}

engine::Object* AddShade(engine::Object& parent, int order) {
  engine::Object* shade = PlaceChild(parent, "Shade", 0, 0);
  // The scale stands on the shade alone, with the panel as its sibling; a child of the shade would
  // be stretched along with it.
  shade->transform().localScale = {kShadeWidth, kShadeHeight, 1};
  AddSprite(*shade, engine::TextureFactory::Square(100), order);  // a unit square, scaled
  TintFromTheme(*shade, RendererTypeForTheme::SPRITE_RENDERER, POOL_BACKDROP);
  // Measured before the scale, so it grows with the sprite to 40 × 12 units.
  shade->AddComponent<engine::BoxCollider>()->size = {1, 1};
  return shade;
}

Popup BuildPopup(engine::Object& parent, std::string name, std::string textId, int width, int height, float textY,
                 std::vector<int> fontSizes) {
  Popup popup;
  popup.root = PlaceChild(parent, std::move(name), 0, 0, kPopupZ);
  AddShade(*popup.root, LAYER_POPUP);
  popup.panel = PlaceChild(*popup.root, "Panel", 0, 0, kInFront);
  AddSprite(*popup.panel, engine::TextureFactory::RoundedRect(width, height, kPopupRadius), LAYER_POPUP + 1);
  TintFromTheme(*popup.panel, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  // Read before `fontSizes` is moved away below. The first size is the starting one: {21, 26, 20}
  // starts at 21, an empty list at 28.
  const int fontSize = fontSizes.empty() ? kPopupLabelSize : fontSizes.front();
  AddThemedText(*popup.panel, "Text", std::move(textId), 0, textY, fontSize, POOL_POPUP_TEXT, LAYER_POPUP + 2,
                std::move(fontSizes));
  // Hidden last, when the shade, panel and text are in place; buttons are added to the hidden
  // popup.
  popup.root->SetActive(false);
  return popup;
}

CustomButtonEvent* AddPopupButton(const Popup& popup, std::string name, float x, float y, int width, int tier,
                                  std::string label, bool localized, int labelTier, std::vector<int> fontSizes) {
  auto* button = MakeButton<SimpleButtonHandler>(*popup.panel, std::move(name), x, y, width, kPopupButtonHeight, tier,
                                                 LAYER_POPUP + 2);
  // MakeButton places the button level with the panel, so the step forward is made here.
  button->object().transform().localPosition.z = kInFront;
  AddButtonLabel(button->object(), std::move(label), localized, 0, 0, localized ? kPopupLabelSize : kPopupGlyphSize,
                 labelTier, LAYER_POPUP + 3, std::move(fontSizes));
  return button->object().GetComponent<CustomButtonEvent>();
}

namespace {

// The panel shrinks evenly on a view too narrow for it, its shade still covering the screen.
void FitPanelToView(const Popup& popup, int width) {
  auto* fit = popup.panel->AddComponent<FitToViewWidth>();
  fit->contentWidth = static_cast<float>(width);
  fit->margin = kFittedMargin;
}

}  // namespace

Popup BuildFittedPopup(engine::Object& parent, std::string name, std::string textId, int width, int height, float textY) {
  Popup popup = BuildPopup(parent, std::move(name), std::move(textId), width, height, textY, {});
  // Finds the text by the name BuildPopup gives it, so the two must change together. A panel 440
  // wide leaves its text 400.
  popup.panel->FindChild("Text")->AddComponent<TextFitWidth>()->maxWidth = static_cast<float>(width - 2 * kFittedMargin);
  FitPanelToView(popup, width);
  return popup;
}

CustomButtonEvent* AddClosingButton(const Popup& popup, std::string name, float x, float y, int width, int tier,
                                    const char* glyph, int labelTier) {
  CustomButtonEvent* button = AddPopupButton(popup, std::move(name), x, y, width, tier, glyph, false, labelTier);
  // Copies the pointer, not `popup`: the reference may be gone by the time of the click, while the
  // root lives on in the scene.
  engine::Object* root = popup.root;
  button->onPointerClick.Bind([root] { root->SetActive(false); });
  return button;
}

engine::Object* BuildHelpPage(engine::Object& parent, std::string name, std::string titleId,
                              const std::vector<const char*>& texts, int width, int height, float titleY, float firstY,
                              float step, int fontSize) {
  // The title keeps the page's size in every language.
  const std::vector<int> sizes(LumevardLocalization::languages().size(), fontSize);
  // The popup's own text serves as the page's title, hence `titleY` as its height.
  const Popup help = BuildPopup(parent, std::move(name), std::move(titleId), width, height, titleY, sizes);
  FitPanelToView(help, width);
  float y = firstY;
  for (const char* text : texts) {
    // The text's id is also its object's name. With `firstY` 100 and `step` 60, three texts stand
    // at 100, 40 and -20.
    AddThemedText(*help.panel, text, text, 0, y, fontSize, POOL_POPUP_TEXT, LAYER_POPUP + 2);
    y -= step;
  }
  // Counted from the panel's foot: at a height of 600 the button's middle is at -240, and half its
  // height (44) leaves 16 free below it.
  AddClosingButton(help, "OK Button", 0, -static_cast<float>(height) / 2 + kHelpOkFromFoot, kHelpOkWidth, TIER_PRIMARY,
                   IconGlyph::CHECK, TIER_LABEL);
  return help.root;
}

// `signIn` must hold a function, since calling an empty one throws. Its two buttons don't hide the
// popup; a caller that wants it gone after the choice has to do that itself.
SignInPopup BuildSignInPopup(engine::Object& parent, std::string name, std::string textId,
                             std::function<void(int)> signIn) {
  const Popup popup = BuildPopup(parent, std::move(name), std::move(textId), 470, 420, 110, {21, 26, 20});
  // Each button keeps its own copy of `signIn`, as the parameter ends with this call. At 200 wide
  // and 110 off the middle, the two leave a gap of 20 between them and 25 to the panel's edges.
  AddPopupButton(popup, "Facebook Button", -110, 0, 200, TIER_PRIMARY, "facebook", true, TIER_LABEL)
      ->onPointerClick.Bind([signIn] { signIn(1); });
  AddPopupButton(popup, "Google Button", 110, 0, 200, TIER_PRIMARY, "google", true, TIER_LABEL)
      ->onPointerClick.Bind([signIn] { signIn(2); });
  return {popup.root, AddClosingButton(popup, "Close Button", 0, -125, 220, TIER_POPUP, IconGlyph::TIMES, TIER_LABEL)};
}

}  // namespace lumevard
