#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/auth.h"
#include "platform/cloud/database.h"
#include "platform/cloud/facebook_login.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/cloud/http_transport.h"

namespace platform {

struct CloudOptions {
  std::string serviceUrl;         // http://host:port; empty: offline, every request fails at once
  std::string service;            // which cloud a saved sign-in belongs to; empty: serviceUrl
  std::filesystem::path dataDir;  // where the sign-in is kept across runs
  CloudTimeouts timeouts;
};

// The game's cloud: the tree, the authentication and the two sign-in providers, over one worker.
// Destroying it cancels whatever has not been answered yet.
class Cloud {
 public:
  explicit Cloud(const CloudOptions& options);
  Cloud(const CloudOptions& options, std::unique_ptr<CloudTransport> transport);
  Cloud(const Cloud&) = delete;
  Cloud& operator=(const Cloud&) = delete;
  ~Cloud();

  // The cloud of this process (the last one made); null when there is none.
  static Cloud* Current();

  Database& database() { return database_; }
  Auth& auth() { return auth_; }
  GoogleSignIn& googleSignIn() { return googleSignIn_; }
  FacebookLogin& facebookLogin() { return facebookLogin_; }

  static constexpr const char* kSessionFileName = "cloud_session.json";

 private:
  std::shared_ptr<CloudClient> client_;
  Database database_;
  Auth auth_;
  GoogleSignIn googleSignIn_;
  FacebookLogin facebookLogin_;
};

}  // namespace platform
