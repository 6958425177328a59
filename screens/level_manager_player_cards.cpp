/*
 * Keeps a carousel's row of cards in step with a list of puzzles while a few containers supply the
 * drawings. GenerateCards fits the number of cards to the list, OrderCards spaces them out, and
 * SetActiveCards hands containers to the cards in view and redraws those that changed card. The
 * link between them is the index: child k of the content is card k, and a container whose index is
 * k draws on it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "board/silhouette_circle_info.h"
#include "engine/line_renderer.h"
#include "engine/object.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

constexpr float kPixel = 0.01f;

}  // namespace

// The carousels of players' puzzles: My Levels and Favourites. Their cards are rebuilt whole
// from their lists; only the cards of the carousel's window are drawn.

bool LevelManager::HoldsIndex(const std::vector<ShapeContainer>& containers, int index) {
  return std::any_of(containers.begin(), containers.end(), [index](const ShapeContainer& sc) { return sc.index == index; });
}

void LevelManager::ClearCarousel(std::vector<ShapeContainer>& containers) {
  for (ShapeContainer& sc : containers) {
    for (SilhouetteCircleInfo* dot : sc.circles) SendToCirclePool(dot);
    // Dots and lines hang beneath the card, so they go back to their pools before it is destroyed.
    for (engine::LineRenderer* line : sc.lines) SendToLinePool(line);
    // The card goes with its drawing at once: the rebuild that follows counts the cards.
    engine::Transform* scaleObject = sc.parentObj ? sc.parentObj->parent() : nullptr;
    // The tree is card, then "Scale Object", then drawing root, so the card is two parents above
    // parentObj.
    engine::Transform* card = scaleObject ? scaleObject->parent() : nullptr;
    if (card) {
      card->object().Destroy();
    } else if (sc.parentObj) {
      sc.parentObj->object().Destroy();
    }
  }
  containers = {};
}

void LevelManager::GenerateCards(engine::Transform* content, const std::vector<const GameData*>& levels,
                                 std::vector<ShapeContainer>& containers) {
  if (!content) return;
  ReadCircleSize();
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const int index = static_cast<int>(k);
    engine::Object* card = nullptr;
    if (index < content->childCount() && content->GetChild(index)->childCount() > 0) {
      card = &content->GetChild(index)->object();
    } else {
      card = content->object().CreateChild("");
      card->CreateChild("Scale Object");
    }
    card->name = std::to_string(k + 1);
    // The create card has no puzzle: it keeps its own size.
    const float s = levels[k] ? ThumbnailScale(*levels[k]) : 1;
    card->child(0)->transform().localScale = {s, s, 1};
  }
  // Surplus cards go from last to first, so a removal does not shift the ones still to visit.
  for (int k = content->childCount() - 1; k >= static_cast<int>(levels.size()); --k) content->GetChild(k)->object().Destroy();
  std::erase_if(containers, [&](const ShapeContainer& sc) {
    return !sc.parentObj || sc.index >= static_cast<int>(levels.size());
  });
}

void LevelManager::OrderCards(engine::Transform* content) {
  if (!content) return;
  // The step is one card width plus the gap, in pixels: with a step of 300, card 2 stands at 2 *
  // 300 * 0.01 = 6 units.
  for (int k = 0; k < content->childCount(); ++k)
    content->GetChild(k)->localPosition = {static_cast<float>(k * (shapeWidth + widthOffset)) * kPixel, 0, 0};
}

void LevelManager::SetActiveCards(int from, int to, int cards, int& preActual, std::vector<ShapeContainer>& containers,
                                  ShapeOf of) {
  to = std::min(to, cards);
  from = std::max(from, 0);
  // An unchanged first card ends the work here, so a caller whose list changed must also change
  // preActual to force a refresh.
  if (from == preActual) return;
  preActual = from;
  while (static_cast<int>(containers.size()) < to - from) containers.emplace_back();
  std::vector<int> missing;
  for (int k = from; k < to; ++k) missing.push_back(k);
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < containers.size(); ++i) free.push_back(i);
  for (int j = 0; j < static_cast<int>(containers.size()); ++j) {
    const auto holder = std::find_if(containers.begin(), containers.end(),
                                     [&](const ShapeContainer& sc) { return sc.index == from + j; });
    if (holder == containers.end()) continue;
    std::erase(missing, from + j);
    std::erase(free, static_cast<std::size_t>(holder - containers.begin()));
  }
  for (std::size_t k = 0; k < missing.size() && k < free.size(); ++k) {
    ShapeContainer& sc = containers[free[k]];
    sc.index = missing[k];
    RegenerateShape(sc, of);
  }
}

void LevelManager::ShowCarousel(CustomScroll* scroll, int startIndex, engine::Object* loading,
                                const std::vector<engine::Object*>& hidden) {
  if (scroll) {
    scroll->startIndex = startIndex;
    scroll->CalculateContentSize(shapeWidth, shapeHeight, widthOffset);
    scroll->SetScrollPos(startIndex);
  }
  Show(loading, false);
  for (engine::Object* object : hidden) Show(object, true);
}

}  // namespace lumevard
