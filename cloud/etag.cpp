/*
 * Makes quoted tags from a digest of a value's text and compares them with the quotes and outer
 * spaces taken off both sides.
 */
#include "cloud/etag.h"

#include "cloud/crypto.h"

namespace cloud {
namespace {

std::string_view Unquoted(std::string_view tag) {
  while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  // A lone quote is no pair and stays.
  if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
  return tag;
}

}  // namespace

std::string ETagOf(const Value& stored) { return ETagOfText(stored.dump()); }

std::string ETagOfText(std::string_view text) {
  const std::string digest = Sha256(text);
  if (digest.empty()) return "\"\"";  // no digest: a tag no client holds
  // Half of the 32-byte digest, as 32 hex digits.
  return "\"" + HexOf(std::string_view(digest).substr(0, 16)) + "\"";
}

bool ETagMatches(std::string_view header, const std::string& etag) {
  return Unquoted(header) == Unquoted(etag);
}

}  // namespace cloud
