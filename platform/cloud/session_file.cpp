/*
 * Keeps one sign-in as a JSON object of six text fields. SaveSession writes it through an atomic
 * file write, LoadSession accepts it only when complete, and DeleteSession removes it. Problems
 * are logged without any field's value, and the caller learns of them from the return value.
 */
#include "platform/cloud/session_file.h"

#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "platform/cloud/cloud_value.h"

namespace platform {
namespace {

constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// `out` is left untouched when the member is missing or is not text.
bool TextField(const CloudValue& value, const char* name, std::string& out) {
  const CloudValue* field = FindMember(value, name);
  if (!field || !field->is_string()) return false;
  out = field->get<std::string>();
  return true;
}

}  // namespace

std::optional<StoredSession> LoadSession(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return std::nullopt;
  // Any bit beyond owner read and write counts: 0644 leaves 0044 after the mask and is reset to
  // 0600, while 0400 passes as it is.
  if ((status.permissions() & ~kOwnerOnly) != std::filesystem::perms::none) {
    std::filesystem::permissions(file, kOwnerOnly, std::filesystem::perm_options::replace, ec);
    engine::Log::Warning("the saved sign-in was readable by others; it is now kept private");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, broken JSON gives a discarded value instead of throwing.
  const CloudValue value = CloudValue::parse(text.str(), nullptr, false);
  StoredSession session;
  const bool complete = TextField(value, "service", session.service) && TextField(value, "uid", session.uid) &&
                        TextField(value, "email", session.email) &&
                        TextField(value, "displayName", session.displayName) &&
                        TextField(value, "providerId", session.providerId) &&
                        TextField(value, "refreshToken", session.refreshToken);
  // The other four fields must be present but may be empty; a session without a uid or a refresh
  // token is refused.
  if (!complete || session.uid.empty() || session.refreshToken.empty()) {
    engine::Log::Warning("the saved sign-in is damaged; playing as a guest");
    return std::nullopt;
  }
  return session;
}

bool SaveSession(const std::filesystem::path& file, const StoredSession& session) {
  // These names must match those LoadSession reads, or each saved file would count as damaged.
  const CloudValue value = {{"service", session.service},         {"uid", session.uid},
                            {"email", session.email},             {"displayName", session.displayName},
                            {"providerId", session.providerId},   {"refreshToken", session.refreshToken}};
  // Written through a temporary made owner-only, so the token is never readable by others.
  if (engine::WriteFileAtomically(file, value.dump())) return true;
  engine::Log::Warning("the sign-in cannot be saved; it lasts until the game closes");
  return false;
}

void DeleteSession(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code overload a file that is already gone raises nothing.
  std::filesystem::remove(file, ec);
}

}  // namespace platform
