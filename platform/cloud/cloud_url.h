#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the cloud service listens: http://HOST[:PORT][/] or https://HOST[:PORT][/]
struct CloudServiceAddress {
  bool secure = false;  // https
  std::string host;     // a name, an IPv4 address or an IPv6 address without brackets
  int port = 80;
  bool IsLoopback() const;
  std::string SchemeHostPort() const;  // the form the HTTP library takes
};

// Reads a service address; on a fault nothing, with the reason in *error.
std::optional<CloudServiceAddress> ParseCloudUrl(std::string_view url, std::string* error);

}  // namespace platform
