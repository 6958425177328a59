/*
 * Checks curve values at, between and beyond the keys, and that seeded random ranges repeat and
 * keep to their bounds.
 */
#include <gtest/gtest.h>

#include "engine/curve.h"
#include "engine/random.h"

namespace {

TEST(Curve, EvaluatesKeysClampsOutsideAndEasesBetween) {
  const engine::Curve linear = engine::Curve::Linear(0, 0, 1, 2);
  const engine::Curve ease = engine::Curve::EaseInOut(0, 0, 1, 1);
  // The eased value at 0.25 follows 3t² − 2t³: 0.1875 − 0.03125 = 0.15625.
  struct Case {
    const engine::Curve* curve;
    float t, expected;
  } cases[] = {{&linear, -1, 0}, {&linear, 0.5f, 1}, {&linear, 2, 2},
               {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1, 1}};
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5) << "t=" << c.t;
  EXPECT_EQ(engine::Curve().Evaluate(0.3f), 0);
}

TEST(Random, SeededRangesRepeatAndStayInBounds) {
  engine::Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(2, 5));
  engine::Random::InitState(7);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(engine::Random::Range(2, 5), first[i]);
  // The integer range leaves out its upper bound, while the float range below may reach it. An
  // empty range, 3 to 3, gives its lower bound.
  for (int v : first) EXPECT_TRUE(v >= 2 && v < 5);
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  for (int i = 0; i < 100; ++i) {
    const float f = engine::Random::Range(-1.f, 1.f);
    ASSERT_TRUE(f >= -1 && f <= 1);
  }
}

}  // namespace
