/*
 * Keeps the signed-in user and the refresh token in step across memory, the cloud client and the
 * session file. Signing in sends the credential from a job queued on the client, then commits the
 * result on the main thread before the caller is told; signing out, or news that the session has
 * ended, clears it again. Callbacks that may run late hold a weak pointer to self_ and do nothing
 * to an Auth that is gone. A stored session is restored at construction, without a request of its
 * own.
 */
#include "platform/cloud/auth.h"

#include <chrono>

#include "engine/main_thread.h"
#include "platform/cloud/cloud_client.h"
#include "platform/cloud/session_file.h"

namespace platform {

// Carries a sign-in's result from the client's job to Commit.
struct Auth::Session {
  User user;
  std::string refreshToken;
  std::string idToken;
  std::chrono::seconds expiresIn{0};
};

namespace {

// Gives none for a missing field or one that is not a string, but an empty string for an empty
// text; callers that need content test for that too.
std::optional<std::string> TextOf(const CloudValue& value, const char* name) {
  const CloudValue* field = FindMember(value, name);
  if (!field || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

User UserOf(std::string uid, std::string email, std::string displayName, std::string providerId) {
  User user{std::move(uid), std::move(email), std::move(displayName), {}};
  if (!providerId.empty()) user.providerData.push_back({std::move(providerId)});
  return user;
}

}  // namespace

Auth::Auth(std::shared_ptr<CloudClient> client, std::filesystem::path sessionFile, std::string service)
    : client_(std::move(client)),
      sessionFile_(std::move(sessionFile)),
      service_(std::move(service)),
      self_(std::make_shared<Auth*>(this)) {
  // The weak pointer is locked when the posted call runs, not when it is queued, so an Auth
  // destroyed in between is noticed.
  client_->SetSessionEndedHandler([self = std::weak_ptr<Auth*>(self_)](const std::string& refreshToken) {
    engine::MainThread::Post([self, refreshToken] {
      if (const auto auth = self.lock()) (*auth)->EndSession(refreshToken);
    });
  });
  const auto stored = LoadSession(sessionFile_);
  // A session saved for another service is ignored and its file left alone; the player starts
  // signed out.
  if (!stored || stored->service != service_) return;
  user_ = UserOf(stored->uid, stored->email, stored->displayName, stored->providerId);
  refreshToken_ = stored->refreshToken;
  client_->SetSession(refreshToken_, "", std::chrono::seconds(0));  // the first request renews it
}

Auth::~Auth() { client_->SetSessionEndedHandler({}); }

void Auth::SignInWithCredential(const Credential& credential, std::function<void(const SignInAnswer&)> then) {
  // Shared by the job, which fills it before delivering success, and by the commit step, which
  // reads it.
  auto pending = std::make_shared<Session>();
  // On the main thread: the session becomes the current one before the caller hears of it.
  auto commitThen = [self = std::weak_ptr<Auth*>(self_), pending, then = std::move(then)](SignInAnswer answer) {
    const auto auth = self.lock();
    // With no Auth left to commit to, a success becomes a cancellation; the next line relies on
    // this when it dereferences auth.
    if (answer.IsCompleted() && !auth) answer = FailedAnswer<SignInAnswer>("the sign-in was dropped", CloudOutcome::CANCELLED);
    if (answer.IsCompleted()) (*auth)->Commit(*pending);
    if (then) then(answer);
  };
  auto once = std::make_shared<AnswerOnce<SignInAnswer>>(std::move(commitThen));
  if ((credential.provider != "google" && credential.provider != "facebook") || credential.token.empty()) {
    once->Deliver(FailedAnswer<SignInAnswer>("the credential holds no token"));
    return;
  }
  const CloudValue body = {{"provider", credential.provider}, {"token", credential.token}};
  client_->Enqueue([once, pending, request = CloudRequest{"POST", "/auth/credential", body.dump()}](CloudClient& client) {
    const CloudResponse response = client.Send(request);
    if (const auto failure = CloudFailure(response)) {
      // A request that fails while the client is stopping counts as cancelled, not as a failed
      // sign-in.
      once->Deliver(client.stopping() ? FailedAnswer<SignInAnswer>("the cloud client stopped", CloudOutcome::CANCELLED)
                                      : FailedAnswer<SignInAnswer>(*failure));
      return;
    }
    std::string error;
    const auto value = ParseCloudBody(response.body, &error);
    const auto uid = value ? TextOf(*value, "uid") : std::nullopt;
    const auto refreshToken = value ? TextOf(*value, "refreshToken") : std::nullopt;
    const auto idToken = value ? TextOf(*value, "idToken") : std::nullopt;
    const CloudValue* expiresIn = value ? FindMember(*value, "expiresIn") : nullptr;
    // A session cannot be kept without the uid and both tokens, so these must be present and not
    // empty; the e-mail address, name and provider may be missing.
    if (!uid || uid->empty() || !refreshToken || refreshToken->empty() || !idToken || idToken->empty()) {
      once->Deliver(FailedAnswer<SignInAnswer>("the cloud's sign-in answer makes no sense"));
      return;
    }
    pending->user = UserOf(*uid, TextOf(*value, "email").value_or(""), TextOf(*value, "displayName").value_or(""),
                           TextOf(*value, "providerId").value_or(""));
    pending->refreshToken = *refreshToken;
    pending->idToken = *idToken;
    // A lifetime that is missing or cannot be read as an integer counts as 3600 seconds, one hour.
    pending->expiresIn = std::chrono::seconds(expiresIn ? TryValueAsInt64(*expiresIn).value_or(3600) : 3600);
    SignInAnswer answer;
    answer.outcome = CloudOutcome::COMPLETED;
    answer.user = pending->user;
    once->Deliver(std::move(answer));
  });
}

void Auth::Commit(const Session& session) {
  // Revokes the previous session's token while it is still known. An unchanged token is spared,
  // since revoking it would end the session being committed.
  if (!refreshToken_.empty() && refreshToken_ != session.refreshToken) Forget();
  client_->SetSession(session.refreshToken, session.idToken, session.expiresIn);
  // Compared before user_ is overwritten; signing in again as the same user with the same details
  // raises no event.
  const bool changed = user_ != session.user;
  user_ = session.user;
  refreshToken_ = session.refreshToken;
  const UserInfo provider = session.user.providerData.empty() ? UserInfo{} : session.user.providerData.front();
  SaveSession(sessionFile_, {service_, user_->userId, user_->email, user_->displayName, provider.providerId,
                             refreshToken_});
  // Raised last, so listeners already find the new user in place and the session saved.
  if (changed) onStateChanged.Raise();
}

void Auth::SignOut() {
  if (!user_) return;
  Forget();
  client_->ClearSession();
  user_.reset();
  DeleteSession(sessionFile_);
  // Posted rather than raised here, so SignOut returns before its listeners run.
  engine::MainThread::Post([self = std::weak_ptr<Auth*>(self_)] {
    if (const auto auth = self.lock()) (*auth)->onStateChanged.Raise();
  });
}

// Revokes the refresh token with the service; nobody waits for the answer.
void Auth::Forget() {
  if (refreshToken_.empty()) return;
  const CloudValue body = {{"refreshToken", refreshToken_}};
  // Cleared once the request body holds its own copy; late news about this token then no longer
  // matches in EndSession.
  refreshToken_.clear();
  client_->Enqueue([request = CloudRequest{"POST", "/auth/signout", body.dump()}](CloudClient& client) {
    client.Send(request);
  });
}

void Auth::EndSession(const std::string& refreshToken) {
  // If token A ends after the player has signed in with token B, the two differ and the current
  // session stays.
  if (!user_ || refreshToken != refreshToken_) return;  // an older session's news
  refreshToken_.clear();
  user_.reset();
  DeleteSession(sessionFile_);
  onStateChanged.Raise();
}

}  // namespace platform
