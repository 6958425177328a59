/*
 * Drives the account dialog in the real game scene by taps and typed text, then measures what is
 * drawn. OpenDialog has to come first in each test: it starts the game, goes through the settings
 * screen and leaves `dialog` set. Span puts a text and its surroundings into world units, so their
 * edges can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "cloud_scene.h"
#include "presentation/settings_button_handler.h"
#include "presentation/settings_manager.h"
#include "screens/account_dialog.h"

namespace lumevard {
namespace {

// A new player opens the account dialog from the settings screen's Google button.
class AccountDialogOnScreen : public screens_testing::CloudScene {
 protected:
  void SetUp() override { CloudScene::SetUp(); }
  // `language` as the settings screen's language button counts them: 0 English, 1 Chinese, 2 Turkish.
  void OpenDialog(int width, int height, int language = 0) {
    StartGame(width, height);
    Tap(sh->ScreenObject(ScreenType::HOME)->FindChild("Settings Button"));
    auto* settings = sh->GetComponent<SettingsManager>();
    // One tap moves one language on, so 2 taps lead from English to Turkish.
    for (int i = 0; i < language; ++i) Tap(&settings->settingsButtons[static_cast<std::size_t>(
                                             SettingsManager::SettingsButtonType::LANGUAGE)]->object());
    const auto& buttons = settings->settingsButtons;
    Tap(&buttons[static_cast<std::size_t>(SettingsManager::SettingsButtonType::GOOGLE_PLUS)]->object());
    dialog = sh->object().scene().FindAll<AccountDialog>().front();
    ASSERT_TRUE(dialog->IsOpen());
  }
  // Stops at a null button, as a lookup by name may find nothing. The 60 steps let what the tap
  // opens arrive before the next tap.
  void Tap(engine::Object* button) {
    ASSERT_NE(button, nullptr);
    run->driver.Tap(button->transform().position().xy());
    run->driver.Step(60);
  }
  // The field's shown text, left and right, in world units; and its box's.
  static std::pair<float, float> Span(const engine::Transform& place, engine::Rect bounds) {
    return {place.TransformPoint({bounds.x, 0, 0}).x, place.TransformPoint({bounds.xMax(), 0, 0}).x};
  }

  // Null until OpenDialog finds it in the scene; never deleted here.
  AccountDialog* dialog = nullptr;
};

TEST_F(AccountDialogOnScreen, ALongEntryShowsItsEndWithinTheFieldAndKeepsEveryCharacter) {
  OpenDialog(450, 800);
  // W is among the widest letters, so a full field of them is a hard case for the width.
  const std::string longest(AccountDialog::kMostCharacters, 'W');
  for (int field : {AccountDialog::EMAIL, AccountDialog::PASSWORD, AccountDialog::DISPLAY_NAME}) {
    dialog->Focus(field);
    run->driver.Type(longest);
    run->driver.Step(2);
    const AccountDialog::Field& shown = dialog->fields[static_cast<std::size_t>(field)];
    EXPECT_EQ(shown.text, longest) << "what is typed is kept whole";
    const auto [textLeft, textRight] = Span(shown.value->transform(), shown.value->localBounds());
    const auto [boxLeft, boxRight] = Span(shown.frame->transform(), shown.frame->localBounds());
    // Strictly inside on both sides. An empty text could pass this too, hence the check that
    // something is drawn.
    EXPECT_GT(textLeft, boxLeft) << "field " << field;
    EXPECT_LT(textRight, boxRight) << "field " << field;
    EXPECT_FALSE(shown.value->text.empty());
  }
  // The loop ended on DISPLAY_NAME, so the focus goes back to a field that already holds
  // kMostCharacters; one more key must not change it.
  dialog->Focus(AccountDialog::EMAIL);
  run->driver.Type("x");
  run->driver.Step(2);
  EXPECT_EQ(dialog->FieldText(AccountDialog::EMAIL), longest) << "a full field takes no more";
}

// Turkish has the widest title and labels; the narrowest phones are 360 wide.
TEST_F(AccountDialogOnScreen, TheDialogFitsANarrowViewInTurkish) {
  OpenDialog(360, 800, 2);
  const engine::Object* panel = dialog->window->FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  const auto [left, right] = Span(panel->transform(), panel->GetComponent<engine::SpriteRenderer>()->localBounds());
  // The view is taken as centred on x = 0, so it reaches from -half to half.
  const float half = run->driver.view().worldWidth() / 2;
  EXPECT_GE(left, -half) << "the panel, in a view " << 2 * half << " wide";
  EXPECT_LE(right, half);
  for (const engine::TextMesh* text : {dialog->title, dialog->signInLabel, dialog->createLabel}) {
    const auto [textLeft, textRight] = Span(text->transform(), text->localBounds());
    EXPECT_GE(textLeft, left) << '"' << text->text << "\" lies within the panel";
    EXPECT_LE(textRight, right) << '"' << text->text << '"';
  }
}

}  // namespace
}  // namespace lumevard
