/*
 * Checks passwords, keeps accounts and issues the tokens that later requests carry. ProviderSignIn
 * proves a password, or makes the account, and returns a credential; SignInWithCredential trades
 * it for an id token and a refresh token; Refresh turns the refresh token into new id tokens until
 * SignOut drops it. CallerOf then names the sender of a request from its header. Credentials and
 * id tokens are signed with the same secret, so the type inside each is what keeps them apart.
 */
#include "cloud/account_service.h"

#include <chrono>

#include "cloud/crypto.h"
#include "cloud/signed_token.h"

namespace cloud {
namespace {

constexpr size_t kMaxAccountBody = 64 * 1024;
constexpr size_t kMaxEmailBytes = 254;
constexpr size_t kMaxPasswordBytes = 1024;
constexpr size_t kMaxNameBytes = 128;
constexpr size_t kUidLength = 28;

Answer Bad(std::string_view message) { return {400, ErrorBody(message), ""}; }
Answer Exists() { return {409, ErrorBody("an account with this e-mail address exists"), ""}; }
Answer Unauthorized(std::string_view message) { return {401, ErrorBody(message), ""}; }
Answer Unavailable() { return {503, ErrorBody("the account store failed"), ""}; }
Answer Busy() { return {503, ErrorBody("the sign-in service is busy; try again shortly"), ""}; }
// Rounds up so that the client is not told to return too early: 1500 ms becomes 2 s, and 1 ms
// becomes 1 s rather than 0.
Answer SlowedDown(int64_t waitMs) {
  const int64_t seconds = (waitMs + 999) / 1000;
  return {429, ErrorBody("too many failed sign-ins; try again in " + std::to_string(seconds) + " s"), ""};
}

// Size and nesting are checked before the parser sees the body. Parsing runs without exceptions:
// bad JSON gives a discarded value, which is not an object and so ends as nullopt too.
std::optional<Value> ParseObject(std::string_view body) {
  if (body.size() > kMaxAccountBody || !JsonNestingWithin(body, kMaxDepth)) return std::nullopt;
  Value parsed = Value::parse(body, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// A missing field and one of another type both read as empty, so callers test only for that.
std::string TextField(const Value& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An empty result marks an unknown provider; both sign-in steps rely on it to refuse one.
std::string ProviderIdOf(std::string_view provider) {
  return provider == "google" ? "google.com" : provider == "facebook" ? "facebook.com" : "";
}

// E-mail addresses compare without regard to case; anything with a control character, no "@"
// or too long is turned away.
std::optional<std::string> NormalisedEmail(std::string email) {
  if (email.size() < 3 || email.size() > kMaxEmailBytes || email.find('@') == std::string::npos) {
    return std::nullopt;
  }
  for (char& c : email) {
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) return std::nullopt;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return email;
}

// Bytes from 248 up are thrown away because 248 is 4 times 62: each character then comes from
// exactly four byte values, and none is favoured. The outer loop draws again when too few bytes
// were usable.
std::string NewUid() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string uid;
  while (uid.size() < kUidLength) {
    for (char c : RandomBytes(kUidLength)) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 248 && uid.size() < kUidLength) uid += kAlphabet[byte % 62];
    }
  }
  return uid;
}

}  // namespace

// The throttle and the slots read settings_, not the parameter, which has been moved from by then.
// This needs settings_ to stay declared before them in the class.
AccountService::AccountService(TreeStore& store, Settings settings)
    : store_(store),
      settings_(std::move(settings)),
      throttle_(settings_.limits, settings_.clock),
      hashing_(settings_.limits.hashesInFlight) {}

// The slot bounds how many slow hashes run at once. Callers answer nullopt with a 503, not as a
// wrong password.
std::optional<std::string> AccountService::HashOf(const std::string& password, const std::string& salt,
                                                  int iterations) {
  if (!hashing_.Take(std::chrono::milliseconds(settings_.limits.hashWaitMs))) return std::nullopt;
  std::string hash = HexOf(Pbkdf2(password, salt, iterations));
  hashing_.Give();
  return hash;
}

// The order matters: cheap checks of the request, then the throttle, the account lookup, the hash,
// and only after the password is proved the rename and the credential.
Answer AccountService::ProviderSignIn(std::string_view provider, std::string_view body,
                                      const std::string& address) {
  const std::string providerId = ProviderIdOf(provider);
  if (providerId.empty()) return Bad("unknown provider");
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const auto email = NormalisedEmail(TextField(*request, "email"));
  const std::string password = TextField(*request, "password");
  std::string displayName = TextField(*request, "displayName");
  if (!email) return Bad("a valid e-mail address is needed");
  if (password.empty() || password.size() > kMaxPasswordBytes) return Bad("a password is needed");
  if (displayName.size() > kMaxNameBytes) return Bad("the display name is too long");
  // No text column of a database server holds a NUL: no store keeps one in a name.
  if (displayName.find('\0') != std::string::npos) return Bad("the display name holds a NUL character");
  // true: only a new account; false: only an existing one; absent: made at its first sign-in.
  std::optional<bool> newAccount;
  if (const auto asked = request->find("newAccount"); asked != request->end()) {
    if (!asked->is_boolean()) return Bad("\"newAccount\" must be true or false");
    newAccount = asked->get<bool>();
  }

  // Guesses are slowed down before any hashing is spent on them.
  const std::string accountKey = std::string(provider) + ":" + *email;
  if (const int64_t wait = throttle_.WaitBefore(accountKey, address); wait > 0) return SlowedDown(wait);

  std::optional<AccountRow> stored;
  // The result of Read tells whether the store worked; an empty stored afterwards means there is
  // no such account.
  if (!store_.Read([&](StoreConnection& db) { stored = db.FindAccount(provider, *email); })) {
    return Unavailable();
  }
  // An absent newAccount equals neither true nor false, so it passes both tests.
  if (stored && newAccount == true) return Exists();
  if (!stored && newAccount == false) {
    // Counted and worded like a wrong password further down.
    throttle_.Failed(accountKey, address);
    return Unauthorized("wrong e-mail address or password");
  }
  bool madeNow = false;
  if (!stored) {
    // A first sign-in makes the account; a second one racing it finds it made and checks against it.
    const std::string salt = HexOf(RandomBytes(16));
    // Hashed before the write begins, so the store is not held up by the slow hash.
    const auto hash = HashOf(password, salt, settings_.passwordIterations);
    if (!hash) return Busy();
    const std::string name = displayName.empty() ? email->substr(0, email->find('@')) : displayName;
    AccountRow made{NewUid(), std::string(provider), *email, name, salt, *hash, settings_.passwordIterations};
    const bool written = store_.Write([&](StoreConnection& db) {
      // Looked up again inside the write, because another request may have made the account since
      // the first read.
      stored = db.FindAccount(provider, *email);
      if (stored) return TreeStore::JobResult::UNDO;
      db.AddAccount(made);
      return TreeStore::JobResult::KEEP;
    });
    if (!written) return Unavailable();
    // Still empty after a successful write means this call's row was the one added.
    if (!stored) {
      stored = made;
      displayName = made.displayName;
      madeNow = true;  // its hash is of this very password
    } else if (newAccount == true) {
      // The account was made by a racing request, so a caller who asked for a new one gets the
      // same answer as if it had been there from the start.
      return Exists();
    }
  }
  if (!madeNow) {
    // Uses the salt and iteration count stored with the account, so a change of passwordIterations
    // does not lock out existing accounts.
    const auto given = HashOf(password, stored->salt, stored->iterations);
    if (!given) return Busy();
    if (!ConstantTimeEquals(*given, stored->hash)) {
      throttle_.Failed(accountKey, address);
      return Unauthorized("wrong e-mail address or password");
    }
  }
  throttle_.Succeeded(accountKey);
  // An empty name in the request keeps the stored one; a different name replaces it in the store
  // and goes into the credential.
  if (displayName.empty()) {
    displayName = stored->displayName;
  } else if (displayName != stored->displayName) {
    const bool written = store_.Write([&](StoreConnection& db) {
      db.RenameAccount(stored->uid, displayName);
      return TreeStore::JobResult::KEEP;
    });
    if (!written) return Unavailable();
  }
  // The uid stays empty: the credential names its account by provider and e-mail address, and
  // SignInWithCredential looks the row up from those. Its type is the provider's name, so CallerOf
  // does not take it for an id token.
  TokenClaims claims{std::string(provider), "", *email, displayName, providerId,
                     NowSeconds() + kCredentialSeconds};
  const char* field = provider == "google" ? "idToken" : "accessToken";
  return {200, Value{{field, SignToken(claims, settings_.secret)}}.dump(), ""};
}

Answer AccountService::SignInWithCredential(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const std::string provider = TextField(*request, "provider");
  if (ProviderIdOf(provider).empty()) return Bad("unknown provider");
  const auto claims = VerifyToken(TextField(*request, "token"), settings_.secret, NowSeconds());
  // Comparing the type refuses an id token or the other provider's credential, although their
  // signatures are valid here.
  if (!claims || claims->type != provider) return Unauthorized("the credential is not valid");
  std::optional<AccountRow> stored;
  if (!store_.Read([&](StoreConnection& db) { stored = db.FindAccount(provider, claims->email); })) {
    return Unavailable();
  }
  if (!stored) return Unauthorized("no such account");
  const std::string refreshToken = Base64UrlOf(RandomBytes(32));
  const bool written = store_.Write([&](StoreConnection& db) {
    // Refresh and SignOut find the row by this same hash, so the three must compute it alike.
    db.AddRefreshToken(HexOf(Sha256(refreshToken)), stored->uid);
    return TreeStore::JobResult::KEEP;
  });
  if (!written) return Unavailable();
  return Session(*stored, refreshToken);
}

// Hands the same refresh token back with a new id token. The account is read anew, so a changed
// display name shows up in the new session.
Answer AccountService::Refresh(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const std::string refreshToken = TextField(*request, "refreshToken");
  if (refreshToken.empty()) return Bad("a refresh token is needed");
  std::optional<AccountRow> account;
  const bool read = store_.Read([&](StoreConnection& db) { account = db.AccountOfRefreshToken(HexOf(Sha256(refreshToken))); });
  if (!read) return Unavailable();
  if (!account) return Unauthorized("the refresh token is not valid");
  return Session(*account, refreshToken);
}

Answer AccountService::SignOut(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const std::string refreshToken = TextField(*request, "refreshToken");
  if (refreshToken.empty()) return Bad("a refresh token is needed");
  const bool written = store_.Write([&](StoreConnection& db) {
    db.DropRefreshToken(HexOf(Sha256(refreshToken)));
    return TreeStore::JobResult::KEEP;
  });
  if (!written) return Unavailable();
  return {200, "{}", ""};
}

// Three outcomes: no header is a guest with an empty uid, a good header names an account or the
// administrator, and anything else is nullopt rather than a guest.
std::optional<Caller> AccountService::CallerOf(const std::optional<std::string>& authorization) const {
  if (!authorization) return Caller{};
  const std::string_view header = *authorization;
  if (header.starts_with("Bearer ")) {
    const std::string_view token = header.substr(7);
    const int64_t now = NowSeconds();
    auto claims = verified_.Find(token, now);
    if (!claims) {
      claims = VerifyToken(token, settings_.secret, now);
      // Only tokens that passed verification are remembered. The type is tested after the cache,
      // so a remembered credential is still refused as an id token.
      if (claims) verified_.Remember(token, *claims);
    }
    if (!claims || claims->type != "id" || claims->uid.empty()) return std::nullopt;
    return Caller{claims->uid, false};
  }
  // With no admin secret set this way in is closed; otherwise "Admin " followed by nothing would
  // match the empty secret.
  if (header.starts_with("Admin ") && !settings_.adminSecret.empty() &&
      ConstantTimeEquals(header.substr(6), settings_.adminSecret)) {
    return Caller{"", true};
  }
  return std::nullopt;
}

// Shared by the first sign-in and by Refresh, so both answer with the same fields. expiresIn is
// the id token's life in seconds, not that of the refresh token.
Answer AccountService::Session(const AccountRow& account, std::string refreshToken) {
  const Value session = {{"uid", account.uid},
                         {"email", account.email},
                         {"displayName", account.displayName},
                         {"providerId", ProviderIdOf(account.provider)},
                         {"idToken", IdTokenOf(account)},
                         {"refreshToken", std::move(refreshToken)},
                         {"expiresIn", kIdTokenSeconds}};
  return {200, session.dump(), ""};
}

std::string AccountService::IdTokenOf(const AccountRow& account) const {
  TokenClaims claims{"id", account.uid, account.email, account.displayName,
                     ProviderIdOf(account.provider), NowSeconds() + kIdTokenSeconds};
  return SignToken(claims, settings_.secret);
}

}  // namespace cloud
