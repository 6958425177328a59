/*
 * Checks how QueryString writes a QueryParams as percent-encoded query text, and which
 * combinations it refuses. A case starts from an order by child, by key or none, adds bounds and
 * limits through With, and gives the exact text expected or nullptr. A refusal must return no text
 * and fill in the error.
 */
#include <gtest/gtest.h>

#include "platform/cloud/query_params.h"

namespace {

using platform::CloudValue;
using platform::QueryParams;

struct QueryCase {
  const char* name;
  QueryParams params;
  const char* query;  // nullptr: refused
};

QueryParams ByChild(const char* child) {
  QueryParams p;
  p.orderByChild = child;
  return p;
}

QueryParams ByKey() {
  QueryParams p;
  p.orderByKey = true;
  return p;
}

// Takes p by value and returns it changed, so a table row can build its own parameters in one
// expression.
template <class F>
QueryParams With(QueryParams p, F change) {
  change(p);
  return p;
}

TEST(QueryParams, WritesTheProtocolsQueryOrSaysWhyNot) {
  // Text is written as a quoted JSON string before encoding, so t becomes %22t%22 and the space
  // and ampersand of "a b&c" become %20 and %26. Numeric bounds stay bare.
  const QueryCase cases[] = {
      {"plain read", QueryParams{}, ""},
      {"top 25 times", With(ByChild("t"), [](auto& p) { p.limitToFirst = 25; }),
       "orderBy=%22t%22&limitToFirst=25"},
      {"week running now", With(ByChild("ts"), [](auto& p) { p.startAt = CloudValue(1700000000000); p.limitToFirst = 1; }),
       "orderBy=%22ts%22&startAt=1700000000000&limitToFirst=1"},
      {"explore window by key",
       With(ByKey(), [](auto& p) { p.endAt = CloudValue("57"); p.limitToLast = 5; }),
       "orderBy=%22%24key%22&endAt=%2257%22&limitToLast=5"},
      {"text bound with spaces", With(ByChild("n"), [](auto& p) { p.startAt = CloudValue("a b&c"); }),
       "orderBy=%22n%22&startAt=%22a%20b%26c%22"},
      {"bounds need an order", With(QueryParams{}, [](auto& p) { p.endAt = CloudValue(3); }), nullptr},
      {"two orders", With(ByKey(), [](auto& p) { p.orderByChild = "t"; }), nullptr},
      {"both limits", With(ByChild("t"), [](auto& p) { p.limitToFirst = 1; p.limitToLast = 1; }), nullptr},
      {"limit zero", With(ByChild("t"), [](auto& p) { p.limitToFirst = 0; }), nullptr},
      {"bad child key", ByChild("a.b"), nullptr},
      {"object bound", With(ByChild("t"), [](auto& p) { p.startAt = CloudValue::object({{"a", 1}}); }), nullptr},
  };
  for (const QueryCase& c : cases) {
    // All rows share one test, so the trace tells which of them failed.
    SCOPED_TRACE(c.name);
    std::string error;
    const auto query = platform::QueryString(c.params, &error);
    if (!c.query) {
      EXPECT_FALSE(query.has_value());
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(query.has_value()) << error;
      EXPECT_EQ(*query, c.query);
    }
  }
}

}  // namespace
