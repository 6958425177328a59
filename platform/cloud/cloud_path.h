#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using CloudKeys = std::vector<std::string>;

// "Users/abc/Levels" → its keys; one leading and one trailing "/" are allowed. A bad key gives
// nothing, with the reason in *error.
std::optional<CloudKeys> ParseCloudPath(std::string_view path, std::string* error);
std::string JoinCloudPath(const CloudKeys& keys);

// The address of a node in the protocol, "/<path>.json", each key percent-encoded.
std::string CloudNodeTarget(const CloudKeys& keys);

}  // namespace platform
