/*
 * Feeds query texts to ParseLocalQuery and checks which ones it accepts and what it extracts from
 * them. Each row holds a query, the number of arguments bound to it and the expected outcome, and
 * the single test body parses it against a fixed schema of two tables. A row expected to be
 * refused ends after the acceptance check, so its other fields carry no expectation.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/local_query.h"

namespace {

using platform::ParseLocalQuery;

const std::vector<platform::TableSchema> kTables = {{"LevelInfo", {"levelId", "moveCount"}}, {"User", {"u"}}};

struct QueryCase {
  const char* query;
  // Has to match the number of ? marks: one mark with 0 arguments is refused, and so is no mark
  // with 1.
  std::size_t arguments;
  bool accepted;
  std::vector<std::string> equalColumns;
  std::int64_t limitOffset = -1;  // -1: no limit
  std::int64_t limitCount = -1;
};

class LocalQueryTest : public ::testing::TestWithParam<QueryCase> {
 protected:
  // The switch is static, so TearDown must turn it on again or later tests in the same binary
  // would run without logging.
  void SetUp() override { engine::Log::SetEnabled(false); }
  void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_P(LocalQueryTest, ParsesTheStoreFormOrRejectsIt) {
  const QueryCase& c = GetParam();
  const auto parsed = ParseLocalQuery(c.query, c.arguments, kTables);
  ASSERT_EQ(parsed.has_value(), c.accepted) << c.query;
  if (!parsed) return;
  EXPECT_EQ(parsed->equalColumns, c.equalColumns);
  // The sign of limitOffset alone decides whether a limit is expected; "LIMIT 2, 5" must give
  // offset 2 and count 5.
  if (c.limitOffset < 0) {
    EXPECT_FALSE(parsed->limit);
  } else {
    ASSERT_TRUE(parsed->limit);
    EXPECT_EQ(parsed->limit->offset, c.limitOffset);
    EXPECT_EQ(parsed->limit->count, c.limitCount);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, LocalQueryTest,
    ::testing::Values(
        QueryCase{"from User", 0, true, {}},
        QueryCase{"from User limit 0,1", 0, true, {}, 0, 1},
        QueryCase{"from LevelInfo where levelId==? limit 0,1", 1, true, {"levelId"}, 0, 1},
        QueryCase{"FROM LevelInfo WHERE levelId == ? AND moveCount==? LIMIT 2, 5", 2, true, {"levelId", "moveCount"}, 2, 5},
        QueryCase{"from Nothing", 0, false, {}},                                 // unknown table
        QueryCase{"from LevelInfo where secret==?", 1, false, {}},               // unknown column
        QueryCase{"from LevelInfo where levelId=='x'", 0, false, {}},            // a value pasted in
        QueryCase{"from LevelInfo where levelId==?; drop table User", 1, false, {}},
        QueryCase{"from LevelInfo where levelId==?", 0, false, {}},              // too few arguments
        QueryCase{"from LevelInfo", 1, false, {}},                               // too many arguments
        QueryCase{"from User limit 1", 0, false, {}},                            // limit needs offset,count
        QueryCase{"from User limit -1,1", 0, false, {}},
        QueryCase{"from User order by u", 0, false, {}},                         // trailing words
        QueryCase{"select * from User", 0, false, {}}));

}  // namespace
