/*
 * Checks that raising an event calls the handlers subscribed when the raise began, even if a
 * handler adds or removes others meanwhile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event.h"

namespace {

TEST(Event, RaiseCallsTheSubscribersOfThatMoment) {
  engine::Event<int> changed;
  std::vector<int> seen;
  engine::Event<int>::Token second = 0, third = 0;
  changed.Subscribe([&](int v) {
    seen.push_back(v * 10 + 1);
    changed.Unsubscribe(second);
    changed.Subscribe([&](int w) { seen.push_back(w * 10 + 9); });
  });
  second = changed.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  third = changed.Subscribe([&](int v) { seen.push_back(v * 10 + 3); });

  changed.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{11, 12, 13})) << "snapshot: the removed one still hears this raise";
  seen.clear();
  changed.Unsubscribe(third);
  // The first handler adds yet another subscriber during this raise, but only the one added
  // earlier answers, hence a single 29.
  changed.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{21, 29}));
}

}  // namespace
