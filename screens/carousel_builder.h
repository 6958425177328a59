#pragma once
#include <string>

namespace engine {
class BoxCollider;
class Object;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace lumevard {

class CustomScroll;

// A sliced, themed sprite of `width` × `height` reference pixels whose drawn size the level
// browser may set later.
engine::SpriteRenderer* AddSlicedSprite(engine::Object& on, int width, int height, int radius, int order,
                                        int poolEntry);

// A carousel of cards at height `y` of the screen: its touch area, its row of cards (`content`)
// and the scroll bar under the row. Starts hidden.
CustomScroll* BuildCarousel(engine::Object& screen, std::string name, float y, engine::Transform*& content,
                            engine::BoxCollider*& field);

}  // namespace lumevard
