#include "cloud/etag.h"

#include <openssl/sha.h>

namespace cloud {
namespace {

std::string_view Unquoted(std::string_view tag) {
  while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
  return tag;
}

}  // namespace

std::string ETagOf(const Value& stored) { return ETagOfText(stored.dump()); }

std::string ETagOfText(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag = "\"";
  for (int i = 0; i < 16; ++i) {
    tag += kHex[digest[i] >> 4];
    tag += kHex[digest[i] & 0xF];
  }
  return tag + "\"";
}

bool ETagMatches(std::string_view header, const std::string& etag) {
  return Unquoted(header) == Unquoted(etag);
}

}  // namespace cloud
