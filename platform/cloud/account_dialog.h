#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class SignInProvider { FACEBOOK, GOOGLE };

// What the player gives a provider's account dialog.
struct AccountEntry {
  std::string email;
  std::string password;
  std::string displayName;  // for a new account
  // true: make a new account, refused when one exists; false: sign in to an existing one; none:
  // make the account at its first sign-in.
  std::optional<bool> newAccount;
};

// Why a provider refused an account entry.
enum class AccountProblem {
  WRONG_PASSWORD,     // no such account, or another password
  ACCOUNT_EXISTS,     // a new account for an e-mail address that has one
  INVALID_ENTRY,      // no valid e-mail address, no password, a name too long
  TOO_MANY_ATTEMPTS,  // failed sign-ins are slowed down
  UNREACHABLE,        // no answer, or the service could not serve it
};

// The account dialog of a sign-in provider, drawn by the game. The provider opens it; every entry
// the player submits goes to `submit`, and the provider answers it with ShowProblem (the dialog
// stays open for another try) or Close. `cancelled` is told when the player closes the dialog.
// All on the main thread.
class AccountDialog {
 public:
  using Submit = std::function<void(const AccountEntry&)>;
  virtual ~AccountDialog() = default;
  virtual void Open(SignInProvider provider, Submit submit, std::function<void()> cancelled) = 0;
  virtual void ShowProblem(AccountProblem problem) = 0;
  virtual void Close() = 0;
};

}  // namespace platform
