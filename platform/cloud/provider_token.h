#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/account_dialog.h"
#include "platform/cloud/cloud_answer.h"

namespace platform {

class CloudClient;

struct ProviderTokenAnswer : CloudAnswer {
  std::string token;
  std::string email;        // as the player gave them
  std::string displayName;
  AccountProblem problem = AccountProblem::UNREACHABLE;  // why it failed
};

// Asks a provider stand-in of the cloud ("/providers/google/signin" answering "idToken",
// "/providers/facebook/login" answering "accessToken") for the player's credential.
void RequestProviderToken(const std::shared_ptr<CloudClient>& client, std::string target, std::string tokenField,
                          const AccountEntry& entry, std::function<void(const ProviderTokenAnswer&)> then);

// Where a provider finds its account dialog; empty while the game shows none.
using AccountDialogSlot = std::shared_ptr<AccountDialog*>;

// Opens the account dialog and asks for a token with each entry the player submits, until one is
// given (the dialog closes and `then` hears it), the player cancels or the client stops (then
// hears it cancelled). Without a dialog `then` hears a failure.
void AskProviderTokenThroughDialog(const AccountDialogSlot& dialog, SignInProvider provider,
                                   const std::shared_ptr<CloudClient>& client, std::string target,
                                   std::string tokenField, std::function<void(const ProviderTokenAnswer&)> then);

}  // namespace platform
