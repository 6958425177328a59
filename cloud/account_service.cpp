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
Answer SlowedDown(int64_t waitMs) {
  const int64_t seconds = (waitMs + 999) / 1000;
  return {429, ErrorBody("too many failed sign-ins; try again in " + std::to_string(seconds) + " s"), ""};
}

std::optional<Value> ParseObject(std::string_view body) {
  if (body.size() > kMaxAccountBody || !JsonNestingWithin(body, kMaxDepth)) return std::nullopt;
  Value parsed = Value::parse(body, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string TextField(const Value& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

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

struct StoredAccount {
  std::string uid;
  std::string displayName;
  std::string salt;
  std::string hash;
  int iterations = 0;
};

std::optional<StoredAccount> FindAccount(SqliteConnection& db, std::string_view provider,
                                         std::string_view email) {
  Statement row = db.Prepare(
      "SELECT uid, display_name, salt, hash, iterations FROM accounts WHERE provider = ?1 AND email = ?2");
  row.Bind(1, provider).Bind(2, email);
  if (!row.Step()) return std::nullopt;
  return StoredAccount{std::string(row.Text(0)), std::string(row.Text(1)), std::string(row.Text(2)),
                       std::string(row.Text(3)), static_cast<int>(row.Int(4))};
}

}  // namespace

bool AccountService::CreateTables(TreeStore& store) {
  return store.Write([](SqliteConnection& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, provider TEXT NOT NULL, "
        "email TEXT NOT NULL, display_name TEXT NOT NULL, salt TEXT NOT NULL, hash TEXT NOT NULL, "
        "iterations INTEGER NOT NULL, UNIQUE(provider, email))");
    db.Execute("CREATE TABLE IF NOT EXISTS refresh_tokens(hash TEXT PRIMARY KEY, uid TEXT NOT NULL)");
    return TreeStore::JobResult::KEEP;
  });
}

AccountService::AccountService(TreeStore& store, Settings settings)
    : store_(store),
      settings_(std::move(settings)),
      throttle_(settings_.limits, settings_.clock),
      hashing_(settings_.limits.hashesInFlight) {}

std::optional<std::string> AccountService::HashOf(const std::string& password, const std::string& salt,
                                                  int iterations) {
  if (!hashing_.Take(std::chrono::milliseconds(settings_.limits.hashWaitMs))) return std::nullopt;
  std::string hash = HexOf(Pbkdf2(password, salt, iterations));
  hashing_.Give();
  return hash;
}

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
  // true: only a new account; false: only an existing one; absent: made at its first sign-in.
  std::optional<bool> newAccount;
  if (const auto asked = request->find("newAccount"); asked != request->end()) {
    if (!asked->is_boolean()) return Bad("\"newAccount\" must be true or false");
    newAccount = asked->get<bool>();
  }

  // Guesses are slowed down before any hashing is spent on them.
  const std::string accountKey = std::string(provider) + ":" + *email;
  if (const int64_t wait = throttle_.WaitBefore(accountKey, address); wait > 0) return SlowedDown(wait);

  std::optional<StoredAccount> stored;
  if (!store_.Read([&](SqliteConnection& db) { stored = FindAccount(db, provider, *email); })) {
    return Unavailable();
  }
  if (stored && newAccount == true) return Exists();
  if (!stored && newAccount == false) {
    throttle_.Failed(accountKey, address);
    return Unauthorized("wrong e-mail address or password");
  }
  bool madeNow = false;
  if (!stored) {
    // A first sign-in makes the account; a second one racing it finds it made and checks against it.
    const std::string salt = HexOf(RandomBytes(16));
    const auto hash = HashOf(password, salt, settings_.passwordIterations);
    if (!hash) return Busy();
    const std::string name = displayName.empty() ? email->substr(0, email->find('@')) : displayName;
    StoredAccount made{NewUid(), name, salt, *hash, settings_.passwordIterations};
    const bool written = store_.Write([&](SqliteConnection& db) {
      stored = FindAccount(db, provider, *email);
      if (stored) return TreeStore::JobResult::UNDO;
      Statement insert = db.Prepare(
          "INSERT INTO accounts(uid, provider, email, display_name, salt, hash, iterations) "
          "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
      insert.Bind(1, made.uid).Bind(2, provider).Bind(3, *email).Bind(4, made.displayName);
      insert.Bind(5, made.salt).Bind(6, made.hash).Bind(7, int64_t{made.iterations}).Run();
      return TreeStore::JobResult::KEEP;
    });
    if (!written) return Unavailable();
    if (!stored) {
      stored = made;
      displayName = made.displayName;
      madeNow = true;  // its hash is of this very password
    } else if (newAccount == true) {
      return Exists();
    }
  }
  if (!madeNow) {
    const auto given = HashOf(password, stored->salt, stored->iterations);
    if (!given) return Busy();
    if (!ConstantTimeEquals(*given, stored->hash)) {
      throttle_.Failed(accountKey, address);
      return Unauthorized("wrong e-mail address or password");
    }
  }
  throttle_.Succeeded(accountKey);
  if (displayName.empty()) {
    displayName = stored->displayName;
  } else if (displayName != stored->displayName) {
    const bool written = store_.Write([&](SqliteConnection& db) {
      db.Prepare("UPDATE accounts SET display_name = ?1 WHERE uid = ?2").Bind(1, displayName).Bind(2, stored->uid).Run();
      return TreeStore::JobResult::KEEP;
    });
    if (!written) return Unavailable();
  }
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
  if (!claims || claims->type != provider) return Unauthorized("the credential is not valid");
  std::optional<StoredAccount> stored;
  if (!store_.Read([&](SqliteConnection& db) { stored = FindAccount(db, provider, claims->email); })) {
    return Unavailable();
  }
  if (!stored) return Unauthorized("no such account");
  const std::string refreshToken = Base64UrlOf(RandomBytes(32));
  const bool written = store_.Write([&](SqliteConnection& db) {
    db.Prepare("INSERT INTO refresh_tokens(hash, uid) VALUES(?1, ?2)")
        .Bind(1, HexOf(Sha256(refreshToken)))
        .Bind(2, stored->uid)
        .Run();
    return TreeStore::JobResult::KEEP;
  });
  if (!written) return Unavailable();
  return Session({stored->uid, provider, claims->email, stored->displayName}, refreshToken);
}

Answer AccountService::Refresh(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const std::string refreshToken = TextField(*request, "refreshToken");
  if (refreshToken.empty()) return Bad("a refresh token is needed");
  std::optional<Account> account;
  const bool read = store_.Read([&](SqliteConnection& db) {
    Statement row = db.Prepare(
        "SELECT a.uid, a.provider, a.email, a.display_name FROM refresh_tokens r "
        "JOIN accounts a ON a.uid = r.uid WHERE r.hash = ?1");
    row.Bind(1, HexOf(Sha256(refreshToken)));
    if (row.Step()) {
      account = Account{std::string(row.Text(0)), std::string(row.Text(1)), std::string(row.Text(2)),
                        std::string(row.Text(3))};
    }
  });
  if (!read) return Unavailable();
  if (!account) return Unauthorized("the refresh token is not valid");
  return Session(*account, refreshToken);
}

Answer AccountService::SignOut(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return Bad("the body must be a JSON object");
  const std::string refreshToken = TextField(*request, "refreshToken");
  if (refreshToken.empty()) return Bad("a refresh token is needed");
  const bool written = store_.Write([&](SqliteConnection& db) {
    db.Prepare("DELETE FROM refresh_tokens WHERE hash = ?1").Bind(1, HexOf(Sha256(refreshToken))).Run();
    return TreeStore::JobResult::KEEP;
  });
  if (!written) return Unavailable();
  return {200, "{}", ""};
}

std::optional<Caller> AccountService::CallerOf(const std::optional<std::string>& authorization) const {
  if (!authorization) return Caller{};
  const std::string_view header = *authorization;
  if (header.starts_with("Bearer ")) {
    const auto claims = VerifyToken(header.substr(7), settings_.secret, NowSeconds());
    if (!claims || claims->type != "id" || claims->uid.empty()) return std::nullopt;
    return Caller{claims->uid, false};
  }
  if (header.starts_with("Admin ") && !settings_.adminSecret.empty() &&
      ConstantTimeEquals(header.substr(6), settings_.adminSecret)) {
    return Caller{"", true};
  }
  return std::nullopt;
}

Answer AccountService::Session(const Account& account, std::string refreshToken) {
  const Value session = {{"uid", account.uid},
                         {"email", account.email},
                         {"displayName", account.displayName},
                         {"providerId", ProviderIdOf(account.provider)},
                         {"idToken", IdTokenOf(account)},
                         {"refreshToken", std::move(refreshToken)},
                         {"expiresIn", kIdTokenSeconds}};
  return {200, session.dump(), ""};
}

std::string AccountService::IdTokenOf(const Account& account) const {
  TokenClaims claims{"id", account.uid, account.email, account.displayName,
                     ProviderIdOf(account.provider), NowSeconds() + kIdTokenSeconds};
  return SignToken(claims, settings_.secret);
}

}  // namespace cloud
