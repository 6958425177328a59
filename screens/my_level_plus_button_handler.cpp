/*
 * Each frame turns the first card's horizontal position into one fade value and drives the create
 * card, the covers, the corner button and two touch areas from it.
 */
#include "screens/my_level_plus_button_handler.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace lumevard {

void MyLevelPlusButtonHandler::Awake() { sr = object().GetComponent<engine::SpriteRenderer>(); }

void MyLevelPlusButtonHandler::LateUpdate() {
  if (scrollContent == nullptr || scrollContent->childCount() == 0) return;
  const float createCardX = scrollContent->GetChild(0)->position().x;
  // Card 0 at x = -0.3 gives 0.3 and a create alpha of 0.7; at or right of 0 it gives 0.
  alphaVal = std::clamp(-createCardX, 0.f, 1.f);
  const float createAlpha = 1 - alphaVal;
  if (sr != nullptr) sr->color.a = createAlpha;
  if (createTM != nullptr) createTM->color.a = createAlpha;
  if (cornerPlusButtonSR != nullptr) {
    cornerPlusButtonSR->color.a = alphaVal;
    if (auto* plusArea = cornerPlusButtonSR->object().GetComponent<engine::Collider>())
      plusArea->SetEnabled(alphaVal == 1);
  }
  if (hidePanel1 != nullptr) hidePanel1->color.a = createAlpha;
  if (hidePanel2 != nullptr) hidePanel2->color.a = createAlpha;
  // The panel's alpha was set just above, so it reaches 0 when alphaVal is 1.
  if (deleteButtonCollider != nullptr)
    deleteButtonCollider->SetEnabled(hidePanel1 != nullptr ? hidePanel1->color.a <= 0 : alphaVal == 1);
}

}  // namespace lumevard
