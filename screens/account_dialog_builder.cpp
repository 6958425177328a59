/*
 * Builds the account dialog's object tree: a holder carrying the AccountDialog component, a window
 * under it with a shade, and a panel with the title, three fields, a problem line and three
 * buttons. BuildAccountDialog places the parts, stores pointers in the component to those that
 * change later, and binds the clicks to its methods. MakeField and DialogButton create their
 * labels empty, to be filled when the dialog opens. Positions are in reference pixels, and
 * vertical constants such as kTitleY count from the window's centre, not the panel's.
 */
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/fit_to_view_width.h"
#include "presentation/icon_glyphs.h"
#include "presentation/settings_manager.h"
#include "presentation/simple_button_handler.h"
#include "presentation/theme_presets.h"
#include "screens/account_dialog.h"
#include "screens/game_screens_handler.h"
#include "screens/screen_builders.h"
#include "screens/screen_parts.h"

namespace lumevard {
namespace {

// Before the busy overlay, which stays up while a sign-in runs, behind the screen fade.
constexpr float kDialogZ = -8.5f;
// A child's z relative to its parent: nearer is smaller, so a negative step lifts a part off what
// it stands on.
constexpr float kInFront = -0.01f;
constexpr int kPanelWidth = 540;
constexpr int kPanelMargin = 20;  // the room kept each side of the panel when a narrow view shrinks it
constexpr int kPanelHeight = 820;
constexpr float kPanelY = -30;
constexpr float kTitleY = 320;
constexpr float kTitleIconX = -215;
constexpr float kTitleX = 25;
constexpr int kTitleSize = 28;
constexpr int kIconSize = 44;
constexpr float kFirstFieldY = 170;  // the boxes; each label stands above its box
constexpr float kFieldPitch = 140;
constexpr float kLabelAbove = 52;
constexpr int kFieldWidth = 460;
constexpr int kFieldHeight = 72;
constexpr int kLabelSize = 22;
constexpr int kValueSize = 28;
constexpr float kValueInset = 20;
constexpr float kProblemY = -215;
constexpr int kProblemSize = 22;
constexpr float kButtonsY = -300;
// Half a button is 118 wide, so centres at ±122 leave 8 pixels between the two upper buttons.
constexpr float kButtonX = 122;
constexpr int kButtonWidth = 236;
constexpr int kButtonHeight = 80;
constexpr float kCancelY = -385;
constexpr int kButtonLabelSize = 24;

constexpr engine::Color kProblemRed = engine::Color::Hex(0xd93025);
constexpr engine::Color kRestingField = engine::Color::Hex(0xe8eaed);
constexpr engine::Color kFocusedField = engine::Color::Hex(0xd2e3fc);

// Returns the pointers the dialog works with later. The value text is a child of the box and moves
// with it, while the label hangs on the panel, 52 above the box's centre.
AccountDialog::Field MakeField(engine::Object& panel, const char* name, float y) {
  AccountDialog::Field field;
  engine::Object* label = PlaceChild(panel, std::string(name) + " Label", -kFieldWidth / 2.f, y + kLabelAbove, kInFront);
  field.label = AddText(*label, {}, kLabelSize, LAYER_DIALOG + 2, engine::TextAnchor::MIDDLE_LEFT);
  TintFromTheme(*label, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);
  field.box = PlaceChild(panel, name, 0, y, kInFront);
  AddButtonBody(*field.box, kFieldWidth, kFieldHeight, kFieldHeight / 4, LAYER_DIALOG + 1);
  // The frame is the sprite AddButtonBody has just put on the box, so it can be fetched only after
  // that call.
  field.frame = field.box->GetComponent<engine::SpriteRenderer>();
  field.frame->color = kRestingField;
  engine::Object* value = PlaceChild(*field.box, "Value", -kFieldWidth / 2.f + kValueInset, 0, kInFront);
  field.value = AddText(*value, {}, kValueSize, LAYER_DIALOG + 2, engine::TextAnchor::MIDDLE_LEFT);
  // The box colours are fixed constants rather than theme entries, so the text on them takes a
  // fixed colour too.
  field.value->color = ProviderLook::TEXT;
  return field;
}

// A button of the dialog; its label is written when the dialog opens, in the player's language.
CustomButtonEvent* DialogButton(engine::Object& panel, const char* name, float x, float y, int tier, int labelTier,
                                engine::TextMesh*& label) {
  auto* button = MakeButton<SimpleButtonHandler>(panel, name, x, y, kButtonWidth, kButtonHeight, tier, LAYER_DIALOG + 1);
  // The button is made from x and y alone, so its z is set afterwards to lift it off the panel.
  button->object().transform().localPosition.z = kInFront;
  label = AddButtonLabel(button->object(), {}, false, 0, 0, kButtonLabelSize, labelTier, LAYER_DIALOG + 2);
  return button->object().GetComponent<CustomButtonEvent>();
}

}  // namespace

engine::Object* BuildAccountDialog(engine::Scene& scene, GameScreensHandler& sh) {
  engine::Object* holder = scene.CreateObject("Account Dialog");
  holder->transform().localPosition = {0, 0, kDialogZ};
  auto* dialog = holder->AddComponent<AccountDialog>();
  dialog->settings = sh.GetComponent<SettingsManager>();
  dialog->focusedFrame = kFocusedField;
  dialog->restingFrame = kRestingField;
  // A value may fill its box less the inset on both sides: 460 - 2 × 20 = 420 reference pixels,
  // turned into world units.
  dialog->valueRoom = (kFieldWidth - 2 * kValueInset) * kReferencePixel;
  engine::Object* window = PlaceChild(*holder, "Window", 0, 0);
  dialog->window = window;
  AddShade(*window, LAYER_DIALOG);
  // The shade and the panel share LAYER_DIALOG; the panel's smaller z is what sets it in front.
  engine::Object* panel = PlaceChild(*window, "Panel", 0, kPanelY, kInFront);
  AddSprite(*panel, engine::TextureFactory::RoundedRect(kPanelWidth, kPanelHeight, 40), LAYER_DIALOG);
  TintFromTheme(*panel, RendererTypeForTheme::SPRITE_RENDERER, POOL_POPUP);
  auto* fit = panel->AddComponent<FitToViewWidth>();
  fit->contentWidth = kPanelWidth;
  fit->margin = kPanelMargin;

  // Subtracting kPanelY turns a height in the window into one in the panel: 320 - (-30) = 350.
  engine::Object* icon = PlaceChild(*panel, "Provider", kTitleIconX, kTitleY - kPanelY, kInFront);
  dialog->titleIcon = AddText(*icon, {}, kIconSize, LAYER_DIALOG + 2);
  engine::Object* title = PlaceChild(*panel, "Title", kTitleX, kTitleY - kPanelY, kInFront);
  dialog->title = AddText(*title, {}, kTitleSize, LAYER_DIALOG + 2);
  TintFromTheme(*title, RendererTypeForTheme::TEXT_MESH, POOL_POPUP_TEXT);

  // The order matters: index i picks both the entry in `fields` and the argument of Focus.
  const char* names[] = {"E-mail", "Password", "Display Name"};
  for (int i = 0; i < 3; ++i) {
    // With a pitch of 140 the boxes land at panel heights 200, 60 and -80.
    dialog->fields[static_cast<std::size_t>(i)] = MakeField(*panel, names[i], kFirstFieldY - kPanelY - i * kFieldPitch);
    // `i` is captured by value, because the loop variable is gone by the time a click arrives.
    dialog->fields[static_cast<std::size_t>(i)].box->GetComponent<CustomButtonEvent>()->onPointerClick.Bind(
        [dialog, i] { dialog->Focus(i); });
  }
  engine::Object* problem = PlaceChild(*panel, "Problem", 0, kProblemY - kPanelY, kInFront);
  dialog->problem = AddText(*problem, {}, kProblemSize, LAYER_DIALOG + 2);
  dialog->problem->color = kProblemRed;

  DialogButton(*panel, "Sign In", -kButtonX, kButtonsY - kPanelY, TIER_PRIMARY, TIER_LABEL, dialog->signInLabel)
      ->onPointerClick.Bind(dialog, &AccountDialog::SignInClicked);
  DialogButton(*panel, "Create Account", kButtonX, kButtonsY - kPanelY, TIER_POPUP, TIER_LABEL, dialog->createLabel)
      ->onPointerClick.Bind(dialog, &AccountDialog::CreateAccountClicked);
  DialogButton(*panel, "Cancel", 0, kCancelY - kPanelY, TIER_SECONDARY, TIER_POPUP, dialog->cancelLabel)
      ->onPointerClick.Bind(dialog, &AccountDialog::CancelClicked);
  // Only the window is switched off. The component sits on the holder, which stays active and
  // reaches the window through `dialog->window`.
  window->SetActive(false);
  return holder;
}

}  // namespace lumevard
