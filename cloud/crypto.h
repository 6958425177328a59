#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// Thin wrappers over OpenSSL for the accounts. Byte strings travel as std::string.

std::string RandomBytes(size_t count);  // from the system's secure generator; empty on failure
std::string HexOf(std::string_view bytes);
std::optional<std::string> BytesOfHex(std::string_view hex);
std::string Base64UrlOf(std::string_view bytes);  // without padding
std::optional<std::string> BytesOfBase64Url(std::string_view text);

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);
// PBKDF2-HMAC-SHA256, 32 bytes.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations);

// Compares without a timing hint of where two secrets differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace cloud
