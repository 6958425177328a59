#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The sign-in kept across runs: who the player is and the refresh token that renews the session.
// The file is readable by its owner only, and its content is never logged.
struct StoredSession {
  std::string service;  // which cloud the session belongs to
  std::string uid;
  std::string email;
  std::string displayName;
  std::string providerId;
  std::string refreshToken;
};

// Nothing when there is no file or it is damaged (then one log line, without its content).
std::optional<StoredSession> LoadSession(const std::filesystem::path& file);
bool SaveSession(const std::filesystem::path& file, const StoredSession& session);
void DeleteSession(const std::filesystem::path& file);

}  // namespace platform
