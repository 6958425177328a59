#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumevard {

// Scrambles stored values with the device identifier: every byte is combined by exclusive or with
// the low 8 bits of the identifier's UTF-16 code unit at (position mod length), and the result is
// written as standard Base64. The same value always gives the same text on one device, which is
// how stored rows are found by a scrambled id. It hides values from casual reading and ties the
// file to the device; it is not encryption.
//
// Reading back never fails: a text that is not Base64, holds too few bytes for its type, or a
// number outside its range or not a number reads as the given fall-back.
class ValueScrambler {
 public:
  // The device identifier as text (UTF-8). An empty identifier leaves bytes as they are; the game's
  // identifier is never empty.
  explicit ValueScrambler(std::string_view deviceId = {});

  std::string EncryptContent(std::span<const std::uint8_t> bytes) const;
  // The bytes; none when the text is not Base64 (with a log line).
  std::vector<std::uint8_t> DecryptContent(std::string_view text) const;

  std::string EncryptString(std::string_view text) const;  // its UTF-8 bytes
  std::string EncryptInt(std::int32_t value) const;        // 4 bytes, least significant first
  std::string EncryptLong(std::int64_t value) const;       // 8 bytes, least significant first
  std::string EncryptFloat(float value) const;             // IEEE 754 single, least significant first
  std::string EncryptBool(bool value) const;               // one byte, 1 or 0

  // Bytes that are no UTF-8 read as U+FFFD; an unreadable text reads as "".
  std::string DecryptString(std::string_view text) const;
  // `preferred` when the value is unreadable, below `min` or above `max` (bounds inclusive).
  std::int32_t DecryptInt(std::string_view text, std::int32_t min, std::int32_t max, std::int32_t preferred) const;
  std::int64_t DecryptLong(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t preferred) const;
  float DecryptFloat(std::string_view text, float min, float max, float preferred) const;
  // True when the first byte is not 0; an unreadable value reads as false.
  bool DecryptBool(std::string_view text) const;

 private:
  std::vector<std::uint8_t> Combine(std::span<const std::uint8_t> bytes) const;
  std::vector<std::uint8_t> key_;  // low bytes of the identifier's UTF-16 code units
};

}  // namespace lumevard
