#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (A–Z a–z 0–9 + /, "=" padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// The bytes, or nothing when the text is not padded standard Base64 (whitespace included).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
