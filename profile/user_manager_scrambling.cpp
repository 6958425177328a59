/*
 * Forwards each conversion between a plain value and its stored text to scrambler_, so that the
 * other methods, such as StoreLevelResult and UpdateLocalThemeInfo, need not know how the text is
 * made.
 */
#include "profile/user_manager.h"

namespace lumevard {

std::string UserManager::EncryptContent(std::span<const std::uint8_t> byteData) const {
  return scrambler_.EncryptContent(byteData);
}
std::vector<std::uint8_t> UserManager::DecryptContent(std::string_view val) const {
  return scrambler_.DecryptContent(val);
}
std::string UserManager::EncryptString(std::string_view val) const { return scrambler_.EncryptString(val); }
std::string UserManager::DecryptString(std::string_view val) const { return scrambler_.DecryptString(val); }
std::string UserManager::EncryptInt(std::int32_t val) const { return scrambler_.EncryptInt(val); }
// The bounds and the preferred value are handed on untouched; nothing is checked here. All three
// have the same type, so swapped arguments would compile without a word: keep the order min, max,
// preferred, which the long and float versions share.
std::int32_t UserManager::DecryptInt(std::string_view val, std::int32_t min, std::int32_t max,
                                     std::int32_t preferred) const {
  return scrambler_.DecryptInt(val, min, max, preferred);
}
std::string UserManager::EncryptLong(std::int64_t val) const { return scrambler_.EncryptLong(val); }
std::int64_t UserManager::DecryptLong(std::string_view val, std::int64_t min, std::int64_t max,
                                      std::int64_t preferred) const {
  return scrambler_.DecryptLong(val, min, max, preferred);
}
std::string UserManager::EncryptFloat(float val) const { return scrambler_.EncryptFloat(val); }
float UserManager::DecryptFloat(std::string_view val, float min, float max, float preferred) const {
  return scrambler_.DecryptFloat(val, min, max, preferred);
}
std::string UserManager::EncryptBool(bool val) const { return scrambler_.EncryptBool(val); }
bool UserManager::DecryptBool(std::string_view val) const { return scrambler_.DecryptBool(val); }

}  // namespace lumevard
