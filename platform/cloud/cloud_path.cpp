#include "platform/cloud/cloud_path.h"

namespace platform {
namespace {

bool IsValidKey(std::string_view key) {
  if (key.empty() || key.size() > 768) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/')
      return false;
  return true;
}

}  // namespace

std::optional<CloudKeys> ParseCloudPath(std::string_view path, std::string* error) {
  const std::string whole(path);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  CloudKeys keys;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view key = path.substr(0, slash);
    if (!IsValidKey(key)) {
      if (error) *error = "bad cloud path \"" + whole + "\"";
      return std::nullopt;
    }
    keys.emplace_back(key);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) {
      if (error) *error = "bad cloud path \"" + whole + "\"";
      return std::nullopt;
    }
  }
  return keys;
}

std::string JoinCloudPath(const CloudKeys& keys) {
  std::string path;
  for (const std::string& key : keys) {
    if (!path.empty()) path += '/';
    path += key;
  }
  return path;
}

std::string CloudNodeTarget(const CloudKeys& keys) {
  std::string target;
  for (const std::string& key : keys) target += "/" + PercentEncode(key);
  return (target.empty() ? "/" : target) + ".json";
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
