#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/auth.h"

namespace lumevard {

// How the player is signed in. Stored nowhere; derived from the sign-in service.
enum class UserType {
  GUEST = 0,
  FACEBOOK = 1,
  GOOGLE_PLUS = 2,
};

// "GUEST", "FACEBOOK" or "GOOGLE_PLUS", as analytics report it.
std::string_view UserTypeName(UserType type);

// The type of an account from its providers, in order: one that contains "facebook" makes it
// FACEBOOK, otherwise one that contains "google" makes it GOOGLE_PLUS, others change nothing; the
// last matching provider decides. No matching provider leaves it GUEST.
UserType UserTypeOfProviders(const std::vector<platform::UserInfo>& providers);

}  // namespace lumevard
