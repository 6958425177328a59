#pragma once
#include <string>
#include <vector>

namespace lumevard {

// The account the cloud's sign-in reports as signed in.
struct SignedInUser {
  std::string userId;
  std::string email;
  std::string displayName;
  std::vector<std::string> providerIds;  // in the order the sign-in lists them
};

}  // namespace lumevard
