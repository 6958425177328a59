/*
 * Turns path text into keys and keys into request targets, on top of the cloud library's path
 * functions.
 */
#include "platform/cloud/cloud_path.h"

#include "cloud/query.h"
#include "cloud/tree_value.h"

namespace platform {

std::optional<CloudKeys> ParseCloudPath(std::string_view path, std::string* error) {
  auto keys = cloud::ParsePath(path);
  if (!keys && error) *error = "bad cloud path \"" + std::string(path) + "\"";
  return keys;
}

std::string JoinCloudPath(const CloudKeys& keys) { return cloud::JoinPath(keys); }

std::string CloudNodeTarget(const CloudKeys& keys) {
  std::string target;
  // Keys "Users" and "a b" give "/Users/a%20b.json"; no keys at all give "/.json".
  for (const std::string& key : keys) target += "/" + cloud::PercentEncode(key);
  return (target.empty() ? "/" : target) + ".json";
}

}  // namespace platform
