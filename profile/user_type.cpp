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

UserType UserTypeOfProviders(const std::vector<std::string>& providerIds) {
  UserType type = UserType::GUEST;
  for (const std::string& provider : providerIds) {
    if (provider.find("facebook") != std::string::npos) {
      type = UserType::FACEBOOK;
    } else if (provider.find("google") != std::string::npos) {
      type = UserType::GOOGLE_PLUS;
    }
  }
  return type;
}

}  // namespace lumevard
