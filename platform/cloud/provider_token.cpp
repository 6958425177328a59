#include "platform/cloud/provider_token.h"

#include "platform/cloud/cloud_client.h"

namespace platform {

void RequestProviderToken(const std::shared_ptr<CloudClient>& client, std::string target,
                          std::string tokenField, const std::string& email, const std::string& password,
                          const std::string& displayName, std::function<void(const ProviderTokenAnswer&)> then) {
  auto once = std::make_shared<AnswerOnce<ProviderTokenAnswer>>(std::move(then));
  const CloudValue body = {{"email", email}, {"password", password}, {"displayName", displayName}};
  client->Enqueue([once, field = std::move(tokenField), request = CloudRequest{"POST", std::move(target), body.dump()}](
                      CloudClient& worker) {
    const CloudResponse response = worker.Send(request);
    if (const auto failure = CloudFailure(response)) {
      once->Deliver(worker.stopping()
                        ? FailedAnswer<ProviderTokenAnswer>("the cloud client stopped", CloudOutcome::CANCELLED)
                        : FailedAnswer<ProviderTokenAnswer>(*failure));
      return;
    }
    std::string error;
    const auto value = ParseCloudBody(response.body, &error);
    const CloudValue* token = value ? FindMember(*value, field) : nullptr;
    if (!token || !token->is_string() || token->get_ref<const std::string&>().empty()) {
      once->Deliver(FailedAnswer<ProviderTokenAnswer>("the sign-in service's answer makes no sense"));
      return;
    }
    ProviderTokenAnswer answer;
    answer.outcome = CloudOutcome::COMPLETED;
    answer.token = token->get<std::string>();
    once->Deliver(std::move(answer));
  });
}

}  // namespace platform
