#include "platform/cloud/cloud_url.h"

#include <charconv>

namespace platform {
namespace {

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsIpv6Character(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

}  // namespace

bool CloudServiceAddress::IsLoopback() const {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string CloudServiceAddress::SchemeHostPort() const {
  const bool ipv6 = host.find(':') != std::string::npos;
  return std::string(secure ? "https://" : "http://") + (ipv6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

std::optional<CloudServiceAddress> ParseCloudUrl(std::string_view url, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<CloudServiceAddress> {
    if (error) *error = "the cloud address " + std::string(url) + " " + why;
    return std::nullopt;
  };
  CloudServiceAddress address;
  std::string_view rest = url;
  if (rest.substr(0, 7) == "http://") {
    rest.remove_prefix(7);
  } else if (rest.substr(0, 8) == "https://") {
    rest.remove_prefix(8);
    address.secure = true;
    address.port = 443;
  } else {
    return fail("must start with http:// or https://");
  }
  // Only one final slash is dropped; a path stays in the text and fails a check below.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);

  std::string_view portText;
  if (!rest.empty() && rest.front() == '[') {
    // In "[::1]:9000" the closing bracket is at 4, so the host is characters 1 to 3 and ":9000"
    // remains.
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return fail("has an unclosed [");
    address.host = std::string(rest.substr(1, close - 1));
    for (char c : address.host)
      if (!IsIpv6Character(c)) return fail("has a bad IPv6 address");
    rest.remove_prefix(close + 1);
    if (!rest.empty() && rest.front() != ':') return fail("has something after its host");
    if (!rest.empty()) portText = rest.substr(1);
  } else {
    const size_t colon = rest.find(':');
    address.host = std::string(rest.substr(0, colon));
    for (char c : address.host)
      if (!IsHostCharacter(c)) return fail("may hold only a host and a port");
    if (colon != std::string_view::npos) portText = rest.substr(colon + 1);
  }
  if (address.host.empty()) return fail("has no host");
  // "localhost:" also comes in here, through its colon, and is refused for its empty port; without
  // a colon the scheme's default stays.
  if (rest.find(':') != std::string_view::npos || !portText.empty()) {
    int port = 0;
    // from_chars stops at the first character that does not fit, so "80x" reads as 80 and only the
    // check of end refuses it.
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
        port > 65535)
      return fail("has a bad port");
    address.port = port;
  }
  return address;
}

}  // namespace platform
