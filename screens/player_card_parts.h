#pragma once
#include <array>
#include <string>

#include "engine/sprite.h"

namespace engine {
class BoxCollider;
class Object;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace lumevard {

class CustomButtonEvent;
class CustomScroll;
class LevelManager;

// What the cards of players' puzzles are made of on My Levels, Favourites and Explore. Places and
// sizes are in reference pixels.

// The board icon's two pictures: [0] a linear board, [1] a diagonal one.
std::array<engine::SpritePtr, 2> BoardTypeSprites();
// The like button's two pictures, the same on every screen: [0] an outlined heart, [1] a filled one.
std::array<engine::SpritePtr, 2> LikeSprites();
// The favourite button's two pictures: [0] an outlined star, [1] a filled one.
std::array<engine::SpritePtr, 2> FavoriteSprites();
// The create card's face: an outlined card with a plus.
engine::SpritePtr CreateCardFace(int width, int height);
// A round button's disc with a plus cut out of it.
engine::SpritePtr PlusDisc(int diameter);

// How a value stands beside its icon: the icon's distance left of `x`, its size, and the text
// shown before the value is known.
struct CountLook {
  float iconOffset = 45;
  int glyphSize = 28;
  const char* initial = "0";
};

// A count beside its icon, centred on `x`.
engine::TextMesh* AddCount(engine::Object& parent, const std::string& name, const char* glyph, float x, float y,
                           int poolEntry, const CountLook& look = {});
// A count's value alone, where something else (a button) stands as its icon.
engine::TextMesh* AddCountValue(engine::Object& parent, const std::string& name, float x, float y, int poolEntry,
                                const CountLook& look = {});
// A round icon that is its own touch area, in front of what it stands on.
engine::SpriteRenderer* AddIconButton(engine::Object& parent, const std::string& name, float x, float y,
                                      engine::SpritePtr sprite, int touchSize, LevelManager& levels,
                                      void (LevelManager::*clicked)());
// The card's delete button (a bin) and its confirmation popup, whose yes calls `approved` and
// whose no (returned) closes it.
engine::Object* AddDeleteButton(engine::Object& card, float x, float y, LevelManager& levels,
                                void (LevelManager::*clicked)());
struct DeletePopup {
  engine::Object* root = nullptr;
  CustomButtonEvent* close = nullptr;
};
DeletePopup AddDeletePopup(engine::Object& screen, const std::string& name, LevelManager& levels,
                           void (LevelManager::*approved)());

// The carousel of players' puzzles with its frame, under `shown` (hidden until the cards are
// there), and the loading indicator shown meanwhile.
struct PuzzleCarousel {
  engine::Object* shown = nullptr;
  CustomScroll* scroll = nullptr;
  engine::SpriteRenderer* frame = nullptr;
  engine::Object* loading = nullptr;
};
PuzzleCarousel BuildPuzzleCarousel(engine::Object& screen, const std::string& name, engine::Transform*& content,
                                   engine::BoxCollider*& field);

// A hint that bobs in beside a button and fades out: a popup-coloured bubble with a localized
// text. Starts hidden.
engine::Object* AddMiniPopup(engine::Object& parent, const std::string& name, const std::string& textId, float x,
                             float y, int width, int height, float closeDelay);

}  // namespace lumevard
