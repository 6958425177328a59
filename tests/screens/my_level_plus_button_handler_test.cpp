#include "screens/my_level_plus_button_handler.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace lumevard {
namespace {

// A My Levels row of a create card and one level, with the corner plus button, the covering
// panels and the delete button; built here, as the game's My Levels screen has no row yet.
struct MyLevelsRow {
  MyLevelsRow() {
    engine::Scene& scene = driver.CreateScene();
    content = &scene.CreateObject("Content")->transform();
    engine::Object* createCard = content->object().CreateChild("Create Card");
    content->object().CreateChild("Level Card")->transform().localPosition.x = 2;
    createCard->AddComponent<engine::SpriteRenderer>();
    handler = createCard->AddComponent<MyLevelPlusButtonHandler>();
    handler->scrollContent = content;
    handler->createTM = createCard->CreateChild("Label")->AddComponent<engine::TextMesh>();
    engine::Object* plus = scene.CreateObject("Corner Plus");
    handler->cornerPlusButtonSR = plus->AddComponent<engine::SpriteRenderer>();
    plusArea = plus->AddComponent<engine::BoxCollider>();
    handler->hidePanel1 = scene.CreateObject("Hide Panel 1")->AddComponent<engine::SpriteRenderer>();
    handler->hidePanel2 = scene.CreateObject("Hide Panel 2")->AddComponent<engine::SpriteRenderer>();
    handler->deleteButtonCollider = scene.CreateObject("Delete")->AddComponent<engine::BoxCollider>();
  }
  engine::HeadlessDriver driver;
  engine::Transform* content = nullptr;
  MyLevelPlusButtonHandler* handler = nullptr;
  engine::Collider* plusArea = nullptr;
};

TEST(MyLevelPlusButtonHandler, TheCreateCardFadesOutAndThePlusButtonInAsTheRowLeavesIt) {
  struct Case {
    float rowX;
    float alpha;
    bool buttonsTouchable;
  };
  const Case cases[] = {
      {0.5f, 0, false},    // the create card right of the centre line
      {0, 0, false},       // the create card centred
      {-0.25f, 0.25f, false},
      {-0.999f, 0.999f, false},
      {-1, 1, true},       // one unit away: the plus and delete buttons answer
      {-3, 1, true},
  };
  MyLevelsRow row;
  for (const Case& c : cases) {
    row.content->localPosition.x = c.rowX;
    row.driver.Step();
    SCOPED_TRACE(c.rowX);
    const MyLevelPlusButtonHandler& h = *row.handler;
    EXPECT_NEAR(h.alphaVal, c.alpha, 1e-5);
    EXPECT_NEAR(h.sr->color.a, 1 - c.alpha, 1e-5);
    EXPECT_NEAR(h.createTM->color.a, 1 - c.alpha, 1e-5);
    EXPECT_NEAR(h.cornerPlusButtonSR->color.a, c.alpha, 1e-5);
    EXPECT_NEAR(h.hidePanel1->color.a, 1 - c.alpha, 1e-5);
    EXPECT_NEAR(h.hidePanel2->color.a, 1 - c.alpha, 1e-5);
    EXPECT_EQ(row.plusArea->enabled(), c.buttonsTouchable);
    EXPECT_EQ(h.deleteButtonCollider->enabled(), c.buttonsTouchable);
  }
}

TEST(MyLevelPlusButtonHandler, AnEmptyRowLeavesEverythingAsItWas) {
  MyLevelsRow row;
  row.handler->scrollContent = &row.content->GetChild(1)->object().CreateChild("No Cards")->transform();
  row.handler->hidePanel1->color.a = 0.5f;
  row.driver.Step();
  EXPECT_EQ(row.handler->hidePanel1->color.a, 0.5f);
  EXPECT_TRUE(row.plusArea->enabled());
}

}  // namespace
}  // namespace lumevard
