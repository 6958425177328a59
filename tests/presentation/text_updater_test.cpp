/*
 * Checks that text and sprite widgets keep to the language in use. Each test builds its widgets in
 * the callback it hands to Start, then works through the run that comes back: SwitchLanguage steps
 * the language index 0, 1, 2 and round to 0, and enabled widgets hear of it through the static
 * OnLanguageChanged event. The results are read straight from the mesh or sprite renderer after
 * each call, with no frame stepped between, so the updates have to be immediate.
 */
#include <gtest/gtest.h>

#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/lumevard_localization.h"
#include "presentation/sprite_text_updater.h"
#include "presentation/text_updater.h"
#include "settings_scene.h"

namespace lumevard::settings_test {
namespace {

std::string Text(int language, const char* id) { return LumevardLocalization::Text(language, id); }

class TextUpdaterTest : public SettingsSceneTest {
 protected:
  // A member, so it exists before a test body calls Start; the tests count on the run beginning in
  // language 0.
  SystemLocale english{"en_US.UTF-8"};

  // A text widget on its own object; `active` false leaves the object switched off.
  TextUpdater* AddText(engine::Scene& scene, const char* id, std::vector<int> sizes = {}, bool active = true) {
    engine::Object* o = scene.CreateObject(std::string("Text ") + id);
    // Set before the widget is added, so a hidden one has no moment of being enabled and writing
    // its text.
    o->SetActive(active);
    auto* mesh = o->AddComponent<engine::TextMesh>();
    // Unlike any size in the lists below, so a widget still at 40 shows that no list was applied.
    mesh->fontSize = 40;
    auto* widget = o->AddComponent<TextUpdater>();
    widget->textId = id;
    widget->customFontSize = std::move(sizes);
    return widget;
  }
  static engine::TextMesh& Mesh(TextUpdater* w) { return *w->GetComponent<engine::TextMesh>(); }
};

TEST_F(TextUpdaterTest, ALanguageChangeRewritesEveryEnabledWidgetAndLaterTheOthers) {
  std::vector<TextUpdater*> shown;
  TextUpdater* hidden = nullptr;
  auto run = Start([&](engine::Scene& scene) {
    for (const char* id : {"play", "music", "language"}) shown.push_back(AddText(scene, id));
    hidden = AddText(scene, "sound", {}, false);
  });
  for (TextUpdater* w : shown) EXPECT_EQ(Mesh(w).text, Text(0, w->textId.c_str())) << "the first enable writes at 0";
  EXPECT_EQ(Mesh(hidden).text, "");

  run->settings->SwitchLanguage();
  for (TextUpdater* w : shown) EXPECT_EQ(Mesh(w).text, Text(1, w->textId.c_str())) << w->textId;
  EXPECT_EQ(Mesh(hidden).text, "") << "a switched-off widget is not told";

  // Enabling is enough to catch up: the widget missed the change to language 1 and reads the
  // current language now.
  hidden->object().SetActive(true);
  EXPECT_EQ(Mesh(hidden).text, Text(1, "sound"));
}

TEST_F(TextUpdaterTest, EachPressWritesOnceAndThreeBringTheStartBack) {
  TextUpdater* w = nullptr;
  auto run = Start([&](engine::Scene& scene) { w = AddText(scene, "language"); });
  const std::string start = Mesh(w).text;
  for (int press = 0; press < 3; ++press) {
    // A marker no translation is expected to equal, so the check below proves that this very press
    // wrote the text.
    Mesh(w).text = "stale";
    run->settings->SwitchLanguage();
    EXPECT_NE(Mesh(w).text, "stale") << press;
  }
  EXPECT_EQ(Mesh(w).text, start);
  EXPECT_EQ(Mesh(w).text, Text(0, "language"));

  Mesh(w).text = "stale";
  w->RefreshText();
  EXPECT_EQ(Mesh(w).text, start) << "a refresh writes whatever it wrote last";

  w->object().SetActive(false);
  w->object().SetActive(true);
  EXPECT_EQ(Mesh(w).text, start) << "enabled again in the same language: nothing to write";
}

TEST_F(TextUpdaterTest, FontSizesFollowTheLanguageOnlyWhenGivenForEach) {
  TextUpdater *sized = nullptr, *plain = nullptr, *short_ = nullptr;
  auto run = Start([&](engine::Scene& scene) {
    sized = AddText(scene, "play", {30, 36, 28});
    plain = AddText(scene, "music");
    short_ = AddText(scene, "sound", {30, 36});
  });
  EXPECT_TRUE(Logged("2 font sizes for 3 languages"));
  EXPECT_EQ(Mesh(sized).fontSize, 30);
  // Two presses lead from language 0 to 2, so the full list gives its third entry, 28, while the
  // two-entry list is refused as a whole and leaves 40.
  run->settings->SwitchLanguage();
  run->settings->SwitchLanguage();
  EXPECT_EQ(Mesh(sized).fontSize, 28);
  EXPECT_EQ(Mesh(plain).fontSize, 40);
  EXPECT_EQ(Mesh(short_).fontSize, 40);
  EXPECT_EQ(Mesh(short_).text, Text(2, "sound")) << "the text still follows";
}

TEST_F(TextUpdaterTest, ADestroyedWidgetLeavesTheEvent) {
  TextUpdater* w = nullptr;
  auto run = Start([&](engine::Scene& scene) { w = AddText(scene, "play"); });
  // The event is static and may have other listeners, so the test compares against the count after
  // the start instead of a fixed number.
  const std::size_t listening = SettingsManager::OnLanguageChanged.subscriberCount();
  w->object().Destroy();
  EXPECT_EQ(SettingsManager::OnLanguageChanged.subscriberCount(), listening - 1);
  run->settings->SwitchLanguage();  // must not reach the destroyed widget
}

TEST_F(TextUpdaterTest, SpritesFollowTheLanguageAndAShortListIsRefused) {
  // Three separate objects, though equal in content: the checks compare pointers, which tells the
  // languages apart.
  std::vector<engine::SpritePtr> sprites = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(),
                                            std::make_shared<engine::Sprite>()};
  engine::SpriteRenderer *lettering = nullptr, *short_ = nullptr;
  auto run = Start([&](engine::Scene& scene) {
    lettering = scene.CreateObject("Logo")->AddComponent<engine::SpriteRenderer>();
    lettering->object().AddComponent<SpriteTextUpdater>()->languageSprites = sprites;
    short_ = scene.CreateObject("Short Logo")->AddComponent<engine::SpriteRenderer>();
    short_->object().AddComponent<SpriteTextUpdater>()->languageSprites = {sprites[0], sprites[1]};
  });
  EXPECT_EQ(lettering->sprite, sprites[0]);
  EXPECT_TRUE(Logged("2 sprites for 3 languages"));
  EXPECT_EQ(short_->sprite, nullptr);
  run->settings->SwitchLanguage();
  EXPECT_EQ(lettering->sprite, sprites[1]);
  EXPECT_EQ(short_->sprite, nullptr);
}

}  // namespace
}  // namespace lumevard::settings_test
