/*
 * Checks the texts of the account dialog in languages 0 to 2: within one language no two problems
 * and no two labels may read the same.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/account_dialog_texts.h"

namespace lumevard {
namespace {

using platform::AccountProblem;

TEST(AccountDialogTexts, EveryRefusalAndLabelReadsInEachLanguageAndEachSaysSomethingElse) {
  for (int language = 0; language < 3; ++language) {
    // A set drops duplicates, so 5 problems give size 5 only if they all differ. One empty text
    // would still count as different, so it is ruled out separately.
    std::set<std::string> problems;
    for (AccountProblem problem : {AccountProblem::WRONG_PASSWORD, AccountProblem::ACCOUNT_EXISTS,
                                   AccountProblem::INVALID_ENTRY, AccountProblem::TOO_MANY_ATTEMPTS,
                                   AccountProblem::UNREACHABLE})
      problems.insert(AccountProblemTextOf(language, problem));
    EXPECT_EQ(problems.size(), 5u) << language;
    EXPECT_FALSE(problems.contains("")) << language;
    std::set<std::string> labels;
    for (AccountDialogText text : {AccountDialogText::EMAIL, AccountDialogText::PASSWORD, AccountDialogText::DISPLAY_NAME,
                                   AccountDialogText::SIGN_IN, AccountDialogText::CREATE_ACCOUNT,
                                   AccountDialogText::CANCEL, AccountDialogText::WAIT})
      labels.insert(AccountDialogTextOf(language, text));
    EXPECT_EQ(labels.size(), 7u) << language;
  }
  // The loop looks at one language at a time and would pass if all three gave the same texts;
  // these two lines compare across languages.
  EXPECT_NE(AccountProblemTextOf(0, AccountProblem::WRONG_PASSWORD), AccountProblemTextOf(2, AccountProblem::WRONG_PASSWORD));
  EXPECT_NE(AccountProblemTextOf(1, AccountProblem::UNREACHABLE), AccountProblemTextOf(0, AccountProblem::UNREACHABLE));
}

}  // namespace
}  // namespace lumevard
