#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The device identifier, as a phone gives one to each app: 16 lowercase hex digits derived from the
// machine's id and the game's own id, so two games on one machine get different identifiers and
// the machine id itself never leaves this function. Stable across runs, never empty, never stored.
std::string DeviceIdentifier(std::string_view appId);

// The same, from explicit sources (tests): the machine id read from the first of `machineIdFiles`
// that holds a valid one (32 hex digits, not all zero); without one, from `hostName`.
std::string DeviceIdentifierFrom(const std::vector<std::filesystem::path>& machineIdFiles,
                                 std::string_view hostName, std::string_view appId);

// The machine id of the first file that holds a valid one, lowercased; nothing when none does.
std::optional<std::string> ReadMachineId(const std::vector<std::filesystem::path>& machineIdFiles);

}  // namespace platform
