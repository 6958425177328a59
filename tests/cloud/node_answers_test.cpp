#include "cloud/node_answers.h"

#include <gtest/gtest.h>

namespace cloud {
namespace {

NodeAnswers::Entry AnswerOf(const std::string& body) { return {body, "\"" + body + "\""}; }

TEST(NodeAnswers, AnOwnCommitDropsOnlyWhatItTouched) {
  struct Case {
    const char* kept;
    const char* touched;
    bool stays;
  };
  const Case cases[] = {
      {"Boards/b1", "Boards/b1", false},
      {"Boards/b1", "Boards/b1/0/t", false},  // something inside it
      {"Boards/b1/0", "Boards/b1", false},    // a node inside the touched one
      {"Boards", "Boards/b1", false},         // an ancestor
      {"Boards/b1", "", false},               // the root holds everything
      {"Boards/b1", "Boards/b2", true},
      {"Boards/b1", "Boards/b10", true},      // a sibling whose name begins the same
      {"Boards/b10", "Boards/b1", true},
      {"Settings", "Boards/b1", true},
  };
  for (const Case& c : cases) {
    NodeAnswers answers;
    answers.Committed(1, false, {});
    answers.Remember(c.kept, 1, AnswerOf("before"));
    std::vector<NodeAnswers::Shared> released;
    answers.Committed(3, true, {c.touched}, {}, &released);
    EXPECT_EQ(answers.Find(c.kept, 3) != nullptr, c.stays) << c.kept << " after a write of " << c.touched;
    // What is dropped comes out whole, for the caller to free.
    EXPECT_EQ(released.size(), c.stays ? 0u : 1u) << c.kept << " after a write of " << c.touched;
    if (!released.empty()) {
      EXPECT_EQ(released[0]->body, "before");
    }
    EXPECT_FALSE(answers.Find(c.kept, 1)) << "an answer holds at one version only";
  }
}

TEST(NodeAnswers, AnythingElseSinceTheLastCommitHeardOfDropsEveryAnswer) {
  NodeAnswers answers;
  answers.Committed(1, false, {});
  answers.Remember("Boards/b1", 1, AnswerOf("old"));
  answers.Remember("Boards/b2", 2, AnswerOf("new"));  // read after a commit not yet heard of
  answers.Committed(2, false, {});
  EXPECT_FALSE(answers.Find("Boards/b1", 2));
  ASSERT_TRUE(answers.Find("Boards/b2", 2));
  EXPECT_EQ(answers.Find("Boards/b2", 2)->body, "new");

  // A commit told as not only this service's own leaves no older answer.
  answers.Remember("Boards/b1", 2, AnswerOf("b1"));
  answers.Committed(4, true, {"Settings"});
  EXPECT_TRUE(answers.Find("Boards/b1", 4));
  answers.Committed(6, false, {"Settings"});
  EXPECT_FALSE(answers.Find("Boards/b1", 6));
}

TEST(NodeAnswers, AnAnswerReadBeforeTheLastCommitHeardOfIsNotKept) {
  NodeAnswers answers;
  answers.Committed(5, false, {});
  // The read began at 4, so it may hold a value the commit at 5 replaced.
  answers.Remember("Boards/b1", 4, AnswerOf("stale"));
  answers.Committed(6, true, {"Settings"});
  EXPECT_FALSE(answers.Find("Boards/b1", 6));
  EXPECT_FALSE(answers.Find("Boards/b1", 4));
  // Nor does a late answer replace one of a newer version.
  answers.Remember("Boards/b1", 6, AnswerOf("current"));
  answers.Remember("Boards/b1", 5, AnswerOf("older"));
  ASSERT_TRUE(answers.Find("Boards/b1", 6));
  EXPECT_EQ(answers.Find("Boards/b1", 6)->body, "current");
}

TEST(NodeAnswers, ANodeWrittenWholeIsKeptAsWrittenOnlyWhenNothingElseChanged) {
  NodeAnswers answers;
  answers.Committed(1, false, {});
  answers.Remember("Boards/b1", 1, AnswerOf("old"));
  answers.Committed(2, true, {"Boards/b1"}, {{"Boards/b1", AnswerOf("new")}});
  ASSERT_TRUE(answers.Find("Boards/b1", 2));
  EXPECT_EQ(answers.Find("Boards/b1", 2)->body, "new");

  // Another's commit came too: what was written may already be overwritten.
  answers.Committed(4, false, {"Boards/b1"}, {{"Boards/b1", AnswerOf("newer")}});
  EXPECT_FALSE(answers.Find("Boards/b1", 4));
}

}  // namespace
}  // namespace cloud
