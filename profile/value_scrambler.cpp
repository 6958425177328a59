/*
 * Turns values into bytes, combines those with a repeating key made from the device identifier,
 * and writes them as Base64. Reading takes the same steps backwards, then checks the result's
 * length and range. All typed methods meet in EncryptContent and DecryptContent, and both of these
 * in Combine, so a change to the key or the byte order makes values already stored unreadable.
 */
#include "profile/value_scrambler.h"

#include <bit>
#include <cmath>
#include <optional>

#include "engine/base64.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace lumevard {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

template <class T>
std::string EncryptLittleEndian(const ValueScrambler& s, T value) {
  using Unsigned = std::make_unsigned_t<T>;
  // Unsigned bits make the shifts below bring in zeros for negative values as well: -2 becomes FE
  // FF FF FF.
  auto bits = static_cast<Unsigned>(value);
  std::uint8_t bytes[sizeof(T)];
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(bits & 0xff);
    bits = static_cast<Unsigned>(bits >> 8);
  }
  return s.EncryptContent(bytes);
}

// The value of the first sizeof(T) bytes, or nothing (with a log line) when there are fewer.
template <class T>
std::optional<T> ReadLittleEndian(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < sizeof(T)) {
    engine::Log::Warning("A stored number is too short to read; its fall-back is used");
    return std::nullopt;
  }
  std::make_unsigned_t<T> bits = 0;
  // Goes from the highest byte down, so 02 01 00 00 gives 0x0102, that is 258. Bytes beyond
  // sizeof(T) are ignored.
  for (std::size_t i = sizeof(T); i-- > 0;) bits = static_cast<decltype(bits)>((bits << 8) | bytes[i]);
  return static_cast<T>(bits);
}

}  // namespace

ValueScrambler::ValueScrambler(std::string_view deviceId) {
  for (const char32_t cp : engine::DecodeUtf8(deviceId)) {
    if (cp < 0x10000) {
      key_.push_back(static_cast<std::uint8_t>(cp & 0xff));
    } else {  // a surrogate pair: two code units
      // U+1F600 gives the units D83D and DE00, so the key gets 3D and 00. Adding one byte per
      // character instead would shift the rest of the key.
      const char32_t v = cp - 0x10000;
      key_.push_back(static_cast<std::uint8_t>((0xd800 | (v >> 10)) & 0xff));
      key_.push_back(static_cast<std::uint8_t>((0xdc00 | (v & 0x3ff)) & 0xff));
    }
  }
}

// Exclusive or undoes itself, so this one method serves both directions. With the key 41 42, the
// int 258 goes from 02 01 00 00 to 43 43 41 42, and the same call brings it back.
std::vector<std::uint8_t> ValueScrambler::Combine(std::span<const std::uint8_t> bytes) const {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  // An empty key would make the remainder below divide by zero.
  if (key_.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= key_[i % key_.size()];
  return out;
}

std::string ValueScrambler::EncryptContent(std::span<const std::uint8_t> bytes) const {
  return engine::Base64Encode(Combine(bytes));
}

std::vector<std::uint8_t> ValueScrambler::DecryptContent(std::string_view text) const {
  const std::optional<std::vector<std::uint8_t>> decoded = engine::Base64Decode(text);
  if (!decoded) {
    engine::Log::Warning("A stored value is not readable; its fall-back is used");
    // No bytes is what the typed readers take as unreadable: numbers fall back, text is empty and
    // a bool is false.
    return {};
  }
  return Combine(*decoded);
}

std::string ValueScrambler::EncryptString(std::string_view text) const { return EncryptContent(BytesOf(text)); }
std::string ValueScrambler::EncryptInt(std::int32_t value) const { return EncryptLittleEndian(*this, value); }
std::string ValueScrambler::EncryptLong(std::int64_t value) const { return EncryptLittleEndian(*this, value); }
std::string ValueScrambler::EncryptFloat(float value) const {
  // The bit pattern is stored, not a rounded number: 1.5 is 3FC00000 and is written as 00 00 C0
  // 3F.
  return EncryptLittleEndian(*this, std::bit_cast<std::int32_t>(value));
}
std::string ValueScrambler::EncryptBool(bool value) const {
  const std::uint8_t byte = value ? 1 : 0;
  return EncryptContent(std::span(&byte, 1));
}

std::string ValueScrambler::DecryptString(std::string_view text) const {
  const std::vector<std::uint8_t> bytes = DecryptContent(text);
  // Bytes that are not UTF-8 read as U+FFFD, so the text is always valid.
  return engine::EncodeUtf8(engine::DecodeUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

std::int32_t ValueScrambler::DecryptInt(std::string_view text, std::int32_t min, std::int32_t max,
                                        std::int32_t preferred) const {
  const std::optional<std::int32_t> value = ReadLittleEndian<std::int32_t>(DecryptContent(text));
  // A value read with another device's key usually still has the right length, so the range is
  // what can catch it. `preferred` itself is not checked against the bounds.
  return value && *value >= min && *value <= max ? *value : preferred;
}

std::int64_t ValueScrambler::DecryptLong(std::string_view text, std::int64_t min, std::int64_t max,
                                         std::int64_t preferred) const {
  const std::optional<std::int64_t> value = ReadLittleEndian<std::int64_t>(DecryptContent(text));
  return value && *value >= min && *value <= max ? *value : preferred;
}

float ValueScrambler::DecryptFloat(std::string_view text, float min, float max, float preferred) const {
  const std::optional<std::int32_t> bits = ReadLittleEndian<std::int32_t>(DecryptContent(text));
  if (!bits) return preferred;
  const float value = std::bit_cast<float>(*bits);
  // A NaN passes neither bound's test, so it is checked on its own.
  return !std::isnan(value) && value >= min && value <= max ? value : preferred;
}

bool ValueScrambler::DecryptBool(std::string_view text) const {
  const std::vector<std::uint8_t> bytes = DecryptContent(text);
  // The emptiness test comes first because an unreadable text leaves no byte to look at.
  return !bytes.empty() && bytes[0] != 0;
}

}  // namespace lumevard
