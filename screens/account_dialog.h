#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "platform/cloud/account_dialog.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace lumevard {

class SettingsManager;

// The sign-in providers' account dialog, drawn in the game's style over everything but the
// screen fade: e-mail, password (shown masked) and, for a new account, a display name, typed
// through the window's text input (an input method's composition shows in the field until it is
// chosen); "sign in", "create account" and cancel (also the back key). A refused entry is told
// in the player's language and the dialog stays for another try. It offers itself to the cloud's
// providers while it lives.
class AccountDialog : public engine::Behaviour, public platform::AccountDialog {
 public:
  enum FieldIndex { EMAIL = 0, PASSWORD = 1, DISPLAY_NAME = 2 };
  struct Field {
    engine::Object* box = nullptr;  // the touch area that gives the field the focus
    engine::SpriteRenderer* frame = nullptr;
    engine::TextMesh* label = nullptr;
    engine::TextMesh* value = nullptr;
    std::string text;  // as typed, UTF-8
  };
  static constexpr std::size_t kMostCharacters = 64;

  // Set in the scene.
  engine::Object* window = nullptr;  // shown while the dialog is open
  engine::TextMesh* title = nullptr;
  engine::TextMesh* titleIcon = nullptr;
  engine::TextMesh* problem = nullptr;
  engine::TextMesh* signInLabel = nullptr;
  engine::TextMesh* createLabel = nullptr;
  engine::TextMesh* cancelLabel = nullptr;
  std::array<Field, 3> fields;
  SettingsManager* settings = nullptr;  // the language
  engine::Color focusedFrame;
  engine::Color restingFrame;
  float valueRoom = 0;  // the width a field shows of its text, in its text's units; 0: no limit

  // platform::AccountDialog
  void Open(platform::SignInProvider provider, Submit submit, std::function<void()> cancelled) override;
  void ShowProblem(platform::AccountProblem problemShown) override;
  void Close() override;

  bool IsOpen() const;
  int focusedField() const { return focused_; }
  bool waiting() const { return waiting_; }
  const std::string& FieldText(FieldIndex field) const { return fields[field].text; }

  // Its buttons.
  void Focus(int field);
  void SignInClicked();
  void CreateAccountClicked();
  void CancelClicked();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Submitted(bool newAccount);
  void TakeTyping();
  void ShowFields();
  int Language() const;

  Submit submit_;
  std::function<void()> cancelled_;
  int focused_ = EMAIL;
  bool waiting_ = false;  // an entry is with the provider
  float caretClock_ = 0;
};

}  // namespace lumevard
