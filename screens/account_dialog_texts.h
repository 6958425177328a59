#pragma once
#include <string>

#include "platform/cloud/account_dialog.h"

namespace lumevard {

// The account dialog's own texts, in the game's three languages and its letter spacing.
enum class AccountDialogText {
  EMAIL,
  PASSWORD,
  DISPLAY_NAME,
  SIGN_IN,
  CREATE_ACCOUNT,
  CANCEL,
  WAIT,
};

const std::string& AccountDialogTextOf(int languageIndex, AccountDialogText text);
// Why an entry was refused, as the player reads it.
const std::string& AccountProblemTextOf(int languageIndex, platform::AccountProblem problem);

}  // namespace lumevard
