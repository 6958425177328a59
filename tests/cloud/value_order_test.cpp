/*
 * Checks how keys and JSON values are ordered and how queries use that order: bounds and limits on
 * children, the answer text, the reading of query parameters and the query string written from a
 * query. The first three tests call the comparators directly, and the query tests rely on the same
 * order through SelectChildren. The tables of keys and values are compared both ways round,
 * because a comparator that is right in one direction only would still upset a sort.
 */
#include "cloud/value_order.h"

#include <gtest/gtest.h>

#include "cloud/query.h"

namespace cloud {
namespace {

// The tables state only a direction, so a comparator's result is reduced to -1, 0 or 1 first; a
// result of -7 counts as -1.
int Sign(int x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

TEST(ValueOrder, KeysOrderIntegersFirstNumericallyThenBytes) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"9", "10", -1},                    // numeric, not "10" < "9"
      {"-5", "3", -1},
      {"2147483647", "a", -1},            // the largest 32-bit key still counts as an integer
      {"2147483648", "3", 1},             // one above is a plain key, after every integer
      {"-2147483648", "-2147483647", -1},
      {"007", "7", 1},                    // a leading zero makes it a plain key
      {"-0", "0", 1},
      {"a", "b", -1},
      {"B", "a", -1},                     // byte order: upper case first
      {"ab", "abc", -1},
      {"12a", "12", 1},
      {"5", "5", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareKeys(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign: "9" against "10" gives -1, so "10" against "9"
    // must give 1. The equal pair stays 0.
    EXPECT_EQ(Sign(CompareKeys(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(ValueOrder, ChildValuesOrderByClassThenValue) {
  // In ascending order; neighbours must compare as less.
  const std::vector<Value> ascending = {
      Value(), Value(false), Value(true), Value(-3.5), Value(-3), Value(0), Value(2.25),
      Value(int64_t{9007199254740993}), Value(""), Value("10"), Value("9"), Value("a"),
      Value::object({{"z", 1}}),
  };
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    // A null value goes in as a null pointer, the form an absent child takes in the tests below.
    // Only the first entry is null, so the upper neighbour always has an address.
    const Value* a = ascending[i].is_null() ? nullptr : &ascending[i];
    EXPECT_LT(CompareValues(a, &ascending[i + 1]), 0) << ascending[i] << " vs " << ascending[i + 1];
    EXPECT_GT(CompareValues(&ascending[i + 1], a), 0);
  }
  const Value oneInt = 1, oneDouble = 1.0;
  EXPECT_EQ(CompareValues(&oneInt, &oneDouble), 0);
  // A large integer and the double next to it differ even where a double cannot tell them apart.
  const Value big = int64_t{9007199254740993}, bigDouble = 9007199254740992.0;
  // The integer is 2^53 + 1, which rounds to 2^53 as a double, so comparing after a conversion to
  // double would give 0 here.
  EXPECT_GT(CompareValues(&big, &bigDouble), 0);
  const Value objectA = Value::object({{"a", 1}}), objectB = Value::object({{"b", 0}});
  // Two objects tie whatever they contain, which leaves their order to the keys.
  EXPECT_EQ(CompareValues(&objectA, &objectB), 0);
}

TEST(ValueOrder, TiesByChildFallBackToKeys) {
  const Value five = 5;
  EXPECT_LT(CompareByChild("9", &five, "10", &five), 0);
  // The child decides before the key does: "b" without the child comes before "a" with 5, although
  // "a" is the lower key.
  EXPECT_LT(CompareByChild("b", nullptr, "a", &five), 0);
  EXPECT_GT(CompareByChild("a", &five, "b", nullptr), 0);
}

std::vector<std::string> Keys(const Value& node, const Query& query) {
  std::vector<std::string> keys;
  // The selection hands out keys by pointer, so they are copied into strings for the comparison.
  for (const auto& [key, value] : SelectChildren(node, query)) keys.push_back(*key);
  return keys;
}

TEST(Query, BoundsAndLimitsSelectInOrder) {
  const Value board = Value::parse(R"({
    "0": {"id": "u1", "t": 300}, "1": {"id": "u2", "t": 100}, "2": {"id": "u3", "t": 200},
    "3": {"id": "u4"}, "4": {"id": "u5", "t": "slow"}, "5": {"id": "u6", "t": 100}
  })");
  struct Case {
    const char* name;
    Query query;
    std::vector<std::string> expected;
  };
  auto by = [](const char* child) { Query q; q.orderBy = child; return q; };
  Query first3 = by("t");
  first3.limitToFirst = 3;
  Query from200 = by("t");
  // With no upper bound, the string "slow" stays in as well, since strings sort above every
  // number.
  from200.startAt = 200;
  Query upTo200Last2 = by("t");
  upTo200Last2.endAt = 200;
  // The limit counts what the bound has left. Up to 200 the order is 3, 1, 5, 2, and the last two
  // of these, 5 and 2, are still given in ascending order.
  upTo200Last2.limitToLast = 2;
  Query strings = by("t");
  strings.startAt = "";
  Query keysUpTo3 = by("$key");
  keysUpTo3.endAt = "3";
  keysUpTo3.limitToLast = 2;
  Query keysFrom4AsNumber = by("$key");
  // A bound on keys may also be a number: 4 selects the keys "4" and "5".
  keysFrom4AsNumber.startAt = 4;
  const Case cases[] = {
      {"all by t", by("t"), {"3", "1", "5", "2", "0", "4"}},  // absent first, ties by key, strings last
      {"first 3", first3, {"3", "1", "5"}},
      {"start at 200", from200, {"2", "0", "4"}},
      {"end at 200, last 2", upTo200Last2, {"5", "2"}},
      {"strings only", strings, {"4"}},
      {"keys up to 3, last 2", keysUpTo3, {"2", "3"}},
      {"keys from 4", keysFrom4AsNumber, {"4", "5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(board, c.query), c.expected) << c.name;
}

TEST(Query, KeyOrderPutsTenAfterNine) {
  Value node = Value::object();
  for (const char* key : {"10", "9", "100", "x", "-1"}) node[key] = true;
  Query query;
  query.orderBy = Query::kByKey;
  EXPECT_EQ(Keys(node, query), (std::vector<std::string>{"-1", "9", "10", "100", "x"}));
  // The whole text is compared because the order of its members matters; plain byte order would
  // put "10" and "100" before "9".
  EXPECT_EQ(QueryAnswerText(node, query), R"({"-1":true,"9":true,"10":true,"100":true,"x":true})");
}

TEST(Query, ParametersReadAndRejected) {
  const auto good = ParseQuery({{"orderBy", "\"ts\""}, {"startAt", "1700000000000"}, {"limitToFirst", "1"}});
  // This must stop the test on failure, since the next lines dereference the query.
  ASSERT_TRUE(good.query) << good.error;
  EXPECT_EQ(good.query->orderBy, "ts");
  EXPECT_EQ(*good.query->startAt, 1700000000000);
  EXPECT_EQ(*good.query->limitToFirst, 1u);
  // No parameters at all is not an error: there is neither a query nor a message, which sets this
  // case apart from the bad ones below.
  EXPECT_FALSE(ParseQuery({}).query);
  EXPECT_TRUE(ParseQuery({}).error.empty());

  const std::multimap<std::string, std::string> bad[] = {
      {{"startAt", "1"}},                                         // no orderBy
      {{"orderBy", "ts"}},                                        // not JSON
      {{"orderBy", "\"a.b\""}},                                   // not a key
      {{"orderBy", "\"t\""}, {"limitToFirst", "2"}, {"limitToLast", "2"}},
      {{"orderBy", "\"t\""}, {"limitToFirst", "-1"}},
      {{"orderBy", "\"$key\""}, {"endAt", "true"}},
      {{"orderBy", "\"t\""}, {"shallow", "true"}},
  };
  for (const auto& parameters : bad) EXPECT_FALSE(ParseQuery(parameters).error.empty());
}

TEST(Query, QueryStringRoundTrips) {
  Query query;
  query.orderBy = "ts";
  query.endAt = "57";
  query.limitToLast = 5;
  // The string bound keeps its JSON quotes as %22, which tells the string "57" from the number 57.
  EXPECT_EQ(ToQueryString(query), "orderBy=%22ts%22&endAt=%2257%22&limitToLast=5");
}

}  // namespace
}  // namespace cloud
