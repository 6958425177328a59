/*
 * Derives a fixed-length identifier by hashing a source tag, the machine id or host name, and the
 * app id. DeviceIdentifier supplies the system's own sources to DeviceIdentifierFrom, which falls
 * back to the host name when ReadMachineId finds nothing. A change to the tags, their order or the
 * hash constants gives existing devices new identifiers.
 */
#include "platform/device_identifier.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>

#include "engine/log.h"

namespace platform {
namespace {

const std::vector<std::filesystem::path> kMachineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

// 64-bit FNV-1a with a final avalanche, over the parts with a separator so "ab"+"c" ≠ "a"+"bc".
std::uint64_t Digest(std::initializer_list<std::string_view> parts) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::string_view part : parts) {
    for (unsigned char c : part) h = (h ^ c) * 0x100000001b3ull;
    h = (h ^ 0x1f) * 0x100000001b3ull;
  }
  // The shifts and multiplications spread the last bytes hashed over the whole value.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Digits are filled in from the right, so leading zeros stay: 0x2a gives fourteen zeros and then
  // "2a".
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
  return out;
}

bool IsMachineId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }) &&
         text.find_first_not_of('0') != std::string::npos;
}

std::string HostName() {
  std::array<char, 256> name{};
  // One byte less than the buffer is offered, so the zeroed last byte still ends a truncated name.
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

}  // namespace

std::optional<std::string> ReadMachineId(const std::vector<std::filesystem::path>& machineIdFiles) {
  for (const std::filesystem::path& file : machineIdFiles) {
    std::ifstream in(file);
    std::string text;
    // Reads one word, which drops the line end; a missing or empty file leads to the next one.
    if (!(in >> text)) continue;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (IsMachineId(text)) return text;
  }
  return std::nullopt;
}

std::string DeviceIdentifierFrom(const std::vector<std::filesystem::path>& machineIdFiles,
                                 std::string_view hostName, std::string_view appId) {
  if (const std::optional<std::string> machineId = ReadMachineId(machineIdFiles)) {
    // The tag keeps a host name that looks like a machine id from giving the same digest.
    return Hex(Digest({"machine", *machineId, appId}));
  }
  // Without a machine id the host name is the steadiest thing left; it is as stable as the name.
  engine::Log::Warning("No machine id found; the device identifier is derived from the host name");
  return Hex(Digest({"host", hostName, appId}));
}

std::string DeviceIdentifier(std::string_view appId) {
  return DeviceIdentifierFrom(kMachineIdFiles, HostName(), appId);
}

}  // namespace platform
