#pragma once
#include <vector>

namespace engine {
class Curve;
}

namespace lumevard {

// The arithmetic of the level carousels: which cards are laid out, how the row gives under the
// finger beyond its ends, which card a release settles on and how big a card near the centre is.
// Positions are world units along the row; x is the row's offset (0 with card 0 centred, −width
// with the last card centred).

// The cards laid out this frame: [from, to), up to five around the current card.
struct CardWindow {
  int from = 0;
  int to = 0;
};
CardWindow CardWindowAround(int currentIndex, int cardCount);

// The row's offset after the finger moved it by `deltaX`; beyond either end the movement is
// divided by twice the overshoot plus one, so the row stretches like a rubber band.
float DragRowStep(float x, float deltaX, float width);

// One frame of the row coasting after a release with movement `releaseDeltaX`: `timer` runs to 1
// in a sixth of a second while the movement eases towards 4 units a second in the release's
// direction; the row stays within [−width, 0]. Once `timer` reaches 1 the row centres a card.
struct CoastFrame {
  float x = 0;
  float deltaX = 0;
  float timer = 0;
};
CoastFrame CoastStep(CoastFrame from, float releaseDeltaX, float width, float frameTime);

// The finger's movement in one drag frame, evened out: the first frames of a drag are jittery,
// so the one that completes `bufferFrames` of them moves by their mean instead. `framesCounted`
// and `sum` carry the count and the running sum from frame to frame, both 0 at the touch.
float EvenedDragDelta(float delta, int bufferFrames, int& framesCounted, float& sum);

// 1 for 0 and positive values, −1 for negative: the direction a release flicked the row.
int FlickSign(float v);

// What a release settles on. `sign` 0 takes the card nearer the centre line, −1 (the row moving
// left) the next card right of it, +1 the next card left of it. `chosen` is −1 when no card fits;
// `current` is the card the sign-0 search starts from (−1 for the other signs).
struct CentreChoice {
  int current = -1;
  int chosen = -1;
};
CentreChoice ChooseCardToCentre(float x, float width, const std::vector<float>& cardLocalX, int sign);

// The scale of a card standing at world x `cardX`: `scaleCap` on the centre line, falling along
// `easing` to 1 at `scaleStartPosX` either side.
float CardScaleAt(float cardX, float scaleStartPosX, float scaleCap, const engine::Curve& easing);

}  // namespace lumevard
