/*
 * Trades the account details a player enters for a provider's token, with one POST per entry made
 * by a job on the cloud client. RequestProviderToken does a single exchange and hands its outcome
 * to a callback. AskProviderTokenThroughDialog repeats it for each submitted entry: a failure goes
 * back to the dialog while one is shown, and a token closes the dialog and goes to the caller. The
 * flag `answered`, shared by the submit and cancel callbacks, decides which of them reaches the
 * caller.
 */
#include "platform/cloud/provider_token.h"

#include "platform/cloud/cloud_client.h"

namespace platform {
namespace {

// Statuses outside the list, 500 for example, count as UNREACHABLE.
AccountProblem ProblemOf(int status) {
  switch (status) {
    case 401: return AccountProblem::WRONG_PASSWORD;
    case 409: return AccountProblem::ACCOUNT_EXISTS;
    case 400: return AccountProblem::INVALID_ENTRY;
    case 429: return AccountProblem::TOO_MANY_ATTEMPTS;
    default: return AccountProblem::UNREACHABLE;
  }
}

}  // namespace

void RequestProviderToken(const std::shared_ptr<CloudClient>& client, std::string target, std::string tokenField,
                          const AccountEntry& entry, std::function<void(const ProviderTokenAnswer&)> then) {
  // Email and display name are copied out because the answer can come after `entry` is gone; they
  // are put on failures as well as successes.
  auto once = std::make_shared<AnswerOnce<ProviderTokenAnswer>>(
      [email = entry.email, displayName = entry.displayName, then = std::move(then)](ProviderTokenAnswer answer) {
        answer.email = email;
        answer.displayName = displayName;
        if (then) then(answer);
      });
  CloudValue body = {{"email", entry.email}, {"password", entry.password}, {"displayName", entry.displayName}};
  // Without a choice the field is left out of the body, not sent as null.
  if (entry.newAccount) body["newAccount"] = *entry.newAccount;
  client->Enqueue([once, field = std::move(tokenField), request = CloudRequest{"POST", std::move(target), body.dump()}](
                      CloudClient& worker) {
    const CloudResponse response = worker.Send(request);
    if (const auto failure = CloudFailure(response)) {
      // A failure while the worker is stopping is reported as cancelled, not with its own message.
      auto answer = worker.stopping() ? FailedAnswer<ProviderTokenAnswer>("the cloud client stopped", CloudOutcome::CANCELLED)
                                      : FailedAnswer<ProviderTokenAnswer>(*failure);
      answer.problem = ProblemOf(response.status);
      once->Deliver(std::move(answer));
      return;
    }
    std::string error;
    const auto value = ParseCloudBody(response.body, &error);
    const CloudValue* token = value ? FindMember(*value, field) : nullptr;
    if (!token || !token->is_string() || token->get_ref<const std::string&>().empty()) {
      // ProblemOf is not asked here, so `problem` keeps its default, UNREACHABLE.
      once->Deliver(FailedAnswer<ProviderTokenAnswer>("the sign-in service's answer makes no sense"));
      return;
    }
    ProviderTokenAnswer answer;
    answer.outcome = CloudOutcome::COMPLETED;
    answer.token = token->get<std::string>();
    once->Deliver(std::move(answer));
  });
}

void AskProviderTokenThroughDialog(const AccountDialogSlot& dialog, SignInProvider provider,
                                   const std::shared_ptr<CloudClient>& client, std::string target,
                                   std::string tokenField, std::function<void(const ProviderTokenAnswer&)> then) {
  auto finish = std::make_shared<std::function<void(const ProviderTokenAnswer&)>>(std::move(then));
  if (!dialog || !*dialog) {
    engine::MainThread::Post([finish] {
      if (*finish) (*finish)(FailedAnswer<ProviderTokenAnswer>("the sign-in has no account dialog"));
    });
    return;
  }
  // One answer per dialog: a cancel and a late token cannot both reach the caller.
  auto answered = std::make_shared<bool>(false);
  auto answer = [finish, answered](const ProviderTokenAnswer& token) {
    // The flag is set before the caller runs, so a cancel triggered from inside that call is
    // ignored.
    if (*answered) return;
    *answered = true;
    if (*finish) (*finish)(token);
  };
  // The slot is held weakly, so a pending request does not keep it alive. Target and field are
  // copied into each request because the player may submit several times.
  auto submit = [dialog = std::weak_ptr<AccountDialog*>(dialog), client, target = std::move(target), field = std::move(tokenField), answer,
                 answered](const AccountEntry& entry) {
    RequestProviderToken(client, target, field, entry, [dialog, answer, answered](const ProviderTokenAnswer& token) {
      if (*answered) return;
      const auto slot = dialog.lock();
      AccountDialog* shown = slot ? *slot : nullptr;
      // `answered` stays false here, which lets the player correct the entry and submit again.
      if (token.IsFaulted() && shown) {
        shown->ShowProblem(token.problem);
        return;
      }
      if (shown) shown->Close();
      answer(token);
    });
  };
  auto cancelled = [answer] {
    answer(FailedAnswer<ProviderTokenAnswer>("the player closed the account dialog", CloudOutcome::CANCELLED));
  };
  (*dialog)->Open(provider, std::move(submit), std::move(cancelled));
}

}  // namespace platform
