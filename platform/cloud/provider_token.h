#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/cloud_answer.h"

namespace platform {

class CloudClient;

struct ProviderTokenAnswer : CloudAnswer {
  std::string token;
};

// Asks a provider stand-in of the cloud ("/providers/google/signin" answering "idToken",
// "/providers/facebook/login" answering "accessToken") for the player's credential.
void RequestProviderToken(const std::shared_ptr<CloudClient>& client, std::string target,
                          std::string tokenField, const std::string& email, const std::string& password,
                          const std::string& displayName, std::function<void(const ProviderTokenAnswer&)> then);

}  // namespace platform
