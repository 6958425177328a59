#include "screens/carousel_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/curve.h"

namespace lumevard {
namespace {

TEST(CarouselMotion, TheWindowHoldsUpToFiveCardsAroundTheCurrentOne) {
  struct Case {
    int current, count, from, to;
  };
  const Case cases[] = {
      {0, 60, 0, 5},   {2, 60, 0, 5},   {3, 60, 1, 6},  {30, 60, 28, 33},
      {58, 60, 55, 60}, {59, 60, 55, 60},  // shifted left at the far end
      {1, 3, 0, 3},    {3, 4, 0, 4},    {0, 1, 0, 1},   {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CardWindow w = CardWindowAround(c.current, c.count);
    EXPECT_EQ(w.from, c.from) << c.current << " of " << c.count;
    EXPECT_EQ(w.to, c.to) << c.current << " of " << c.count;
  }
}

TEST(CarouselMotion, BeyondEitherEndTheRowGivesLikeARubberBand) {
  struct Case {
    float x, deltaX, expected;
  };
  const float width = 10;
  const Case cases[] = {
      {-5, -1, -6},               // within the ends the row follows the finger
      {-9.5f, -0.5f, -10},        // onto the last card exactly
      {0, 1, 1},                  // the first step past an end: no overshoot yet
      {0.5f, 1, 1},               // divided by 2 × 0.5 + 1
      {-10, -1, -11},
      {-11, -1, -11 - 1.f / 3},   // divided by 2 × 1 + 1
      {1, -0.5f, 1 - 0.5f / 3},   // still beyond: coming back gives as much
      {1, -2, -1},                // back within the ends in one step
  };
  for (const Case& c : cases) EXPECT_NEAR(DragRowStep(c.x, c.deltaX, width), c.expected, 1e-5) << c.x << " by " << c.deltaX;
}

TEST(CarouselMotion, AReleaseSettlesOnTheNearerCardOrTheNextInTheFlicksDirection) {
  // Five cards two units apart; the row's offset x puts card k at world x 2k + x.
  const std::vector<float> cards{0, 2, 4, 6, 8};
  struct Case {
    float x;
    int sign, current, chosen;
  };
  const Case cases[] = {
      {0, 0, 0, 0},        {-2.4f, 0, 1, 1},   {-3.2f, 0, 1, 2},
      {-3, 0, 1, 2},       // halfway: the card further on
      {-8, 0, 4, -1},      // the last card: nothing after it
      {-2.4f, -1, -1, 2},  // moving left: the card right of the centre line
      {-7.9f, -1, -1, 4},  {-8, -1, -1, -1},
      {-2.4f, 1, -1, 1},   // moving right: the card left of it
      {-0.1f, 1, -1, 0},   {0, 1, -1, -1},
  };
  for (const Case& c : cases) {
    const CentreChoice choice = ChooseCardToCentre(c.x, 8, cards, c.sign);
    EXPECT_EQ(choice.current, c.current) << c.x << " sign " << c.sign;
    EXPECT_EQ(choice.chosen, c.chosen) << c.x << " sign " << c.sign;
  }
  EXPECT_EQ(ChooseCardToCentre(0, 0, {0}, 0).chosen, -1) << "a single card has no width to settle along";
  EXPECT_EQ(ChooseCardToCentre(-1, 8, {}, -1).chosen, -1);
}

TEST(CarouselMotion, CoastingEasesTowardsAGentleDriftWithinTheEnds) {
  struct Case {
    CoastFrame from;
    float release;
    CoastFrame expected;
  };
  const float frame = 0.1f, width = 10;  // at most 0.4 units of change a frame
  const Case cases[] = {
      {{-5, 0.1f, 0}, 0.1f, {-4.6f, 0.4f, 0.6f}},
      {{-5, -1, 0.5f}, -1, {-5.6f, -0.6f, 1}},    // a strong flick slows by 0.4 a frame
      {{-0.1f, 0.5f, 0}, 0.5f, {0, 0.4f, 0.6f}},  // held at the first card
      {{-9.9f, -0.2f, 0}, -0.2f, {-10, -0.4f, 0.6f}},
      {{-5, 0, 0}, 0, {-4.6f, 0.4f, 0.6f}},       // no direction counts as to the right
  };
  for (const Case& c : cases) {
    const CoastFrame next = CoastStep(c.from, c.release, width, frame);
    EXPECT_NEAR(next.x, c.expected.x, 1e-5) << c.from.x << " " << c.from.deltaX;
    EXPECT_NEAR(next.deltaX, c.expected.deltaX, 1e-5) << c.from.x << " " << c.from.deltaX;
    EXPECT_NEAR(next.timer, c.expected.timer, 1e-5) << c.from.x << " " << c.from.deltaX;
  }
  CoastFrame coast{-5, -0.3f, 0};
  int frames = 0;
  while (coast.timer < 1 && frames < 100) {
    coast = CoastStep(coast, -0.3f, width, 1.f / 60);
    ++frames;
  }
  EXPECT_GE(frames, 10) << "coasting lasts about a sixth of a second";
  EXPECT_LE(frames, 11);
  EXPECT_LT(coast.x, -5);
}

TEST(CarouselMotion, CardsGrowTowardsTheCapNearTheCentreLine) {
  const engine::Curve linear = engine::Curve::Linear(0, 0, 1, 1);
  const engine::Curve overshooting = engine::Curve::Linear(0, -1, 1, 2);
  struct Case {
    float cardX;
    const engine::Curve* easing;
    float expected;
  };
  const Case cases[] = {
      {0, &linear, 1.4f},         {-1, &linear, 1.2f},      {1, &linear, 1.2f},
      {-2, &linear, 1},           {2.5f, &linear, 1},       {-3, &linear, 1},
      {0, &overshooting, 1.4f},   // the curve is held within 0..1
      {-1.5f, &overshooting, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(CardScaleAt(c.cardX, 2, 1.4f, *c.easing), c.expected, 1e-5) << c.cardX;
}

}  // namespace
}  // namespace lumevard
