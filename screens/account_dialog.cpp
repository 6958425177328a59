/*
 * Runs the sign-in dialog: it collects typed text into three fields, hands the entry to the
 * provider and shows what came of it. The provider calls Open with its callbacks, then ShowProblem
 * for another try or Close to end. While open, Update takes keys and redraws the fields. The flag
 * waiting_ holds back typing and further submits from the moment an entry is sent until the
 * provider reacts or the player cancels.
 */
#include "screens/account_dialog.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/utf8.h"
#include "platform/cloud/cloud.h"
#include "presentation/icon_glyphs.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"
#include "screens/account_dialog_texts.h"

namespace lumevard {
namespace {

constexpr const char* kMask = "\u2022";  // one dot per character of the password
constexpr float kCaretPeriod = 1.0f;      // seconds of real time: the dialog may stop the game's clock

// Drops the last character of UTF-8 text.
void DropLastCharacter(std::string& text) {
  // Works on whole code points, since cutting one byte off a character such as "é" would leave
  // broken UTF-8.
  std::u32string characters = engine::DecodeUtf8(text);
  if (characters.empty()) return;
  characters.pop_back();
  text = engine::EncodeUtf8(characters);
}

// What a field takes of typed text: no control characters, and no more than it holds.
void Append(std::string& text, const std::string& typed) {
  // The limit counts code points, not bytes, and includes what the field already holds.
  std::u32string characters = engine::DecodeUtf8(text);
  for (char32_t c : engine::DecodeUtf8(typed)) {
    if (c < 0x20 || c == 0x7f || characters.size() >= AccountDialog::kMostCharacters) continue;
    characters.push_back(c);
  }
  text = engine::EncodeUtf8(characters);
}

// The end of `shown` that is at most `room` wide in `mesh`: a long entry slides left, the caret
// staying in sight.
std::string EndThatFits(const engine::TextMesh& mesh, const std::string& shown, float room) {
  if (room <= 0) return shown;
  const std::u32string characters = engine::DecodeUtf8(shown);
  std::size_t first = characters.size();
  // Adds widths from the last character backwards. With room 10 and five characters "abcde" of
  // width 3, the sum is 9 after "c" and 12 at "b", so "cde" is shown. A character without a known
  // advance counts as no width and stays.
  for (float width = 0; first > 0; --first) {
    float advance = 0;
    if (!mesh.GetCharacterAdvance(characters[first - 1], advance)) continue;
    width += advance * mesh.characterSize * 0.1f;  // a font pixel's width in the text's units
    if (width > room) break;
  }
  return first == 0 ? shown : engine::EncodeUtf8(characters.substr(first));
}

// The cloud's providers ask the player through this dialog while it lives.
void Offer(platform::AccountDialog* dialog) {
  platform::Cloud* cloud = platform::Cloud::Current();
  if (!cloud) return;
  cloud->googleSignIn().SetAccountDialog(dialog);
  cloud->facebookLogin().SetAccountDialog(dialog);
}

}  // namespace

void AccountDialog::Awake() {
  Offer(this);
  if (window) window->SetActive(false);
}

void AccountDialog::OnDestroy() {
  // Text input is running only while the dialog is open, so a closed one leaves it alone.
  if (IsOpen()) engine::Input::StopTextInput();
  Offer(nullptr);
}

bool AccountDialog::IsOpen() const { return window && window->activeSelf(); }

int AccountDialog::Language() const { return settings ? settings->languageIndex : 0; }

void AccountDialog::Open(platform::SignInProvider provider, Submit submit, std::function<void()> cancelled) {
  submit_ = std::move(submit);
  cancelled_ = std::move(cancelled);
  waiting_ = false;
  // The e-mail and display name stay from the last time; with an e-mail present, the focus below
  // starts at the password.
  fields[PASSWORD].text.clear();
  const int language = Language();
  const bool google = provider == platform::SignInProvider::GOOGLE;
  if (title) title->text = LumevardLocalization::Text(language, google ? "googleLogin" : "facebookLogin");
  if (titleIcon) {
    titleIcon->text = google ? IconGlyph::GOOGLE : IconGlyph::FACEBOOK;
    titleIcon->color = google ? ProviderLook::GOOGLE_RED : ProviderLook::FACEBOOK_BLUE;
  }
  // The order must match FieldIndex, because the loop pairs labels and fields by position.
  const AccountDialogText labels[] = {AccountDialogText::EMAIL, AccountDialogText::PASSWORD, AccountDialogText::DISPLAY_NAME};
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].label) fields[i].label->text = AccountDialogTextOf(language, labels[i]);
  if (signInLabel) signInLabel->text = AccountDialogTextOf(language, AccountDialogText::SIGN_IN);
  if (createLabel) createLabel->text = AccountDialogTextOf(language, AccountDialogText::CREATE_ACCOUNT);
  if (cancelLabel) cancelLabel->text = AccountDialogTextOf(language, AccountDialogText::CANCEL);
  if (problem) problem->text.clear();
  if (window) window->SetActive(true);
  Focus(fields[EMAIL].text.empty() ? EMAIL : PASSWORD);
}

void AccountDialog::ShowProblem(platform::AccountProblem problemShown) {
  // Ends the wait, so the fields take typing and the buttons work again.
  waiting_ = false;
  if (problem) problem->text = AccountProblemTextOf(Language(), problemShown);
}

void AccountDialog::Close() {
  waiting_ = false;
  fields[PASSWORD].text.clear();  // a password is kept no longer than the dialog is open
  // Dropping the callbacks also releases whatever they captured.
  submit_ = {};
  cancelled_ = {};
  engine::Input::StopTextInput();
  if (window) window->SetActive(false);
}

void AccountDialog::Focus(int field) {
  if (field < 0 || field >= static_cast<int>(fields.size())) return;
  focused_ = field;
  caretClock_ = 0;
  // Without a box or a camera the place stays at its default, and typing starts all the same.
  engine::Input::TextField place;
  if (const Field& f = fields[static_cast<std::size_t>(field)]; f.box) {
    if (const engine::Camera* camera = engine::Camera::main()) {
      const engine::Vector3 centre = camera->WorldToScreenPoint(f.box->transform().position());
      // A rectangle of 2 by 2 around the box's centre tells the text input where the typing
      // happens.
      place = {{centre.x - 1, centre.y - 1}, {2, 2}};
    }
  }
  engine::Input::StartTextInput(place);
  ShowFields();
}

void AccountDialog::SignInClicked() { Submitted(false); }
void AccountDialog::CreateAccountClicked() { Submitted(true); }

void AccountDialog::CancelClicked() {
  if (!IsOpen()) return;
  // Taken out first, because Close empties cancelled_. It is called last, so it finds the dialog
  // closed and may open it again.
  std::function<void()> cancelled = std::move(cancelled_);
  Close();
  if (cancelled) cancelled();
}

void AccountDialog::Submitted(bool newAccount) {
  // Refuses a second click while an entry is with the provider, and a submit when no provider has
  // opened the dialog.
  if (!IsOpen() || waiting_ || !submit_) return;
  const platform::AccountEntry entry{fields[EMAIL].text, fields[PASSWORD].text,
                                     newAccount ? fields[DISPLAY_NAME].text : std::string(), newAccount};
  // An entry the provider would refuse anyway costs no sign-in attempt.
  if (entry.email.find('@') == std::string::npos || entry.password.empty()) {
    ShowProblem(platform::AccountProblem::INVALID_ENTRY);
    return;
  }
  // Set before the provider is called: if it answers with ShowProblem during the call, its message
  // and the ended wait are not overwritten.
  waiting_ = true;
  if (problem) problem->text = AccountDialogTextOf(Language(), AccountDialogText::WAIT);
  // The copy keeps the function alive while it runs, since the provider may call Close from inside
  // it and so empty submit_.
  Submit submit = submit_;
  submit(entry);
}

void AccountDialog::Update() {
  if (!IsOpen()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) {
    CancelClicked();
    return;
  }
  TakeTyping();
  // The clock wraps at kCaretPeriod, so it stays small however long the dialog is open.
  caretClock_ = std::fmod(caretClock_ + engine::Time::unscaledDeltaTime, kCaretPeriod);
  ShowFields();
}

void AccountDialog::TakeTyping() {
  // The remainder leads from the last field back to the first: (2 + 1) % 3 is 0.
  if (engine::Input::GetKeyDown(engine::KeyCode::TAB)) Focus((focused_ + 1) % static_cast<int>(fields.size()));
  if (engine::Input::GetKeyDown(engine::KeyCode::RETURN)) {
    if (focused_ == DISPLAY_NAME) {
      CreateAccountClicked();
    } else if (focused_ == PASSWORD) {
      SignInClicked();
    } else {
      Focus(focused_ + 1);
    }
  }
  // Tested after RETURN, so text arriving in the frame of an accepted submit is not added to the
  // entry.
  if (waiting_) return;
  std::string& text = fields[static_cast<std::size_t>(focused_)].text;
  Append(text, engine::Input::inputString());
  if (engine::Input::GetKeyDown(engine::KeyCode::BACKSPACE)) DropLastCharacter(text);
}

void AccountDialog::ShowFields() {
  // The caret shows for the first half second of each period. Focus sets the clock to 0, so it is
  // visible at once in a newly chosen field.
  const bool caretShown = !waiting_ && caretClock_ < kCaretPeriod / 2;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Field& field = fields[i];
    const bool focused = static_cast<int>(i) == focused_;
    if (field.frame) field.frame->color = focused ? focusedFrame : restingFrame;
    if (!field.value) continue;
    std::string shown;
    if (i == PASSWORD) {
      // Counts code points, so a character of several bytes gets one dot.
      for (std::size_t n = engine::DecodeUtf8(field.text).size(); n > 0; --n) shown += kMask;
    } else {
      shown = field.text;
    }
    // A composition is left out for the password, where it would appear unmasked.
    if (focused && i != PASSWORD) shown += engine::Input::compositionString();
    // In the dark half a space stands in the caret's place.
    if (focused) shown += caretShown ? "|" : " ";
    field.value->text = EndThatFits(*field.value, shown, valueRoom);
  }
}

}  // namespace lumevard
