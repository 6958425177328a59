/*
 * Reduces an account's list of providers to one UserType and gives a type its reported name.
 */
#include "profile/user_type.h"

namespace lumevard {

std::string_view UserTypeName(UserType type) {
  switch (type) {
    case UserType::FACEBOOK: return "FACEBOOK";
    case UserType::GOOGLE_PLUS: return "GOOGLE_PLUS";
    case UserType::GUEST: break;
  }
  return "GUEST";
}

UserType UserTypeOfProviders(const std::vector<platform::UserInfo>& providers) {
  // The list facebook, google ends as GOOGLE_PLUS, and google, facebook as FACEBOOK, because a
  // later match overwrites an earlier one.
  UserType type = UserType::GUEST;
  for (const platform::UserInfo& provider : providers) {
    if (provider.providerId.find("facebook") != std::string::npos) {
      type = UserType::FACEBOOK;
    } else if (provider.providerId.find("google") != std::string::npos) {
      type = UserType::GOOGLE_PLUS;
    }
  }
  return type;
}

}  // namespace lumevard
