#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/text_layout.h"
#include "presentation/builder_parts.h"
#include "presentation/custom_button_event.h"
#include "presentation/theme_tint.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

// What the screens' builders add to the shared parts: layers, buttons, popups. Places and sizes
// are in reference pixels; a popup's buttons lie in front of the screen under it.

// Drawing layers of the game scene, by sorting order.
enum SceneLayer : int {
  LAYER_BACKGROUND = 0,
  LAYER_SCREEN = 10,
  LAYER_POPUP = 50,
  LAYER_BUSY = 80,
  LAYER_DIALOG = 90,  // the sign-in's account dialog, over the busy overlay
  LAYER_FADE = 100,
};

// A localized text tinted from the theme's pool.
engine::TextMesh* AddThemedText(engine::Object& parent, std::string name, std::string textId, float x, float y,
                                int fontSize, int poolEntry, int order, std::vector<int> fontSizes = {});

// A rounded, touchable panel of `width` × `height` with the pointer events of a button.
CustomButtonEvent* AddButtonBody(engine::Object& on, int width, int height, int radius, int order);

// A button of `width` × `height` whose handler (a themed button component) colours its body and
// takes its pointer events.
template <class Handler>
Handler* MakeButton(engine::Object& parent, std::string name, float x, float y, int width, int height, int tier,
                    int order) {
  engine::Object* button = PlaceChild(parent, std::move(name), x, y);
  CustomButtonEvent* events = AddButtonBody(*button, width, height, height / 2 < 36 ? height / 2 : 36, order);
  auto* handler = button->AddComponent<Handler>();
  handler->buttonTier = tier;
  events->onPointerDown.Bind(handler, &Handler::OnPointerDown);
  events->onPointerUp.Bind(handler, &Handler::OnPointerUp);
  events->onPointerClick.Bind(handler, &Handler::OnPointerClick);
  return handler;
}

// A text or icon on a button that takes the colours of button tier `tier` as the button is
// touched. A `textId` is localized (in `fontSizes`, one per language, when given); a glyph (or
// any fixed text) is shown as it stands.
engine::TextMesh* AddButtonLabel(engine::Object& button, std::string text, bool localized, float x, float y,
                                 int fontSize, int tier, int order, std::vector<int> fontSizes = {});

// A full-screen shade that swallows every touch under it, for popups and the busy overlay.
engine::Object* AddShade(engine::Object& parent, int order);

// A popup in front of its screen: the shade, a panel and the panel's localized text. Starts hidden.
struct Popup {
  engine::Object* root = nullptr;
  engine::Object* panel = nullptr;
};
Popup BuildPopup(engine::Object& parent, std::string name, std::string textId, int width, int height, float textY,
                 std::vector<int> fontSizes);
// A guest's popup that asks to sign in first: its Facebook and Google buttons call `signIn` with
// 1 and 2, its close button (returned with the popup) hides it.
struct SignInPopup {
  engine::Object* root = nullptr;
  CustomButtonEvent* close = nullptr;
};
SignInPopup BuildSignInPopup(engine::Object& parent, std::string name, std::string textId,
                             std::function<void(int)> signIn);
// A button of a popup's panel showing an icon or a localized text; returns its pointer events.
CustomButtonEvent* AddPopupButton(const Popup& popup, std::string name, float x, float y, int width, int tier,
                                  std::string label, bool localized, int labelTier, std::vector<int> fontSizes = {});
// A popup whose text shrinks to fit its panel, in any language, and whose panel shrinks to fit a
// narrow view: for the screens that lay themselves out at the view's width (the editor, the game
// screen), not for those shrunk whole.
Popup BuildFittedPopup(engine::Object& parent, std::string name, std::string textId, int width, int height, float textY);
// A popup's icon button that closes the popup, after whatever else it is bound to.
CustomButtonEvent* AddClosingButton(const Popup& popup, std::string name, float x, float y, int width, int tier,
                                    const char* glyph, int labelTier);
// A page of help: its title text, the further texts `step` apart below `firstY`, and an OK button
// at its foot that closes it; its panel shrinks to fit a narrow view, as a fitted popup's does.
// Starts hidden; returns its root.
engine::Object* BuildHelpPage(engine::Object& parent, std::string name, std::string titleId,
                              const std::vector<const char*>& texts, int width, int height, float titleY, float firstY,
                              float step, int fontSize);

}  // namespace lumevard
