#pragma once
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/postgres_store.h"
#include "cloud/service.h"
#include "cloud/tree_value.h"
#include "support/private_postgres.h"
#include "support/temp_dir.h"

namespace cloud {

// Which store a service of the tests keeps its tree in.
enum class StoreKind { EMBEDDED, POSTGRES };

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::EMBEDDED ? "Embedded" : "Postgres";
}

// The PostgreSQL cluster of this test program, started at its first use and stopped at its end,
// with room for the connections of two services; nullptr with *why when it cannot start.
inline testing_support::PrivatePostgres* SharedCluster(std::string* why) {
  static std::string fault;
  static const std::unique_ptr<testing_support::PrivatePostgres> cluster =
      testing_support::PrivatePostgres::Start(256, &fault);
  *why = fault;
  return cluster.get();
}

// A service on a free loopback port in a fresh data folder, with a clock the test moves, and a
// small HTTP client that speaks to it.
class CloudFixture : public ::testing::Test {
 public:
  // 2027-01-06 12:00 UTC, a Wednesday: the fixture's clock starts there.
  static constexpr int64_t kStartMs = 1799236800000;

 protected:
  struct Reply {
    int status = 0;  // 0: no answer at all
    Value body;
    std::string text;  // the body as it came
    std::string etag;
  };
  struct Session {
    std::string uid;
    std::string idToken;
    std::string refreshToken;
  };

  void SetUp() override {
    if (storeKind() == StoreKind::POSTGRES) {
      std::string why;
      auto* cluster = SharedCluster(&why);
      if (cluster) database = cluster->NewDatabase(&why);
      if (database.empty()) GTEST_SKIP() << "the PostgreSQL store is not tested: no private cluster (" << why << ")";
    }
    StartService();
  }
  // The store the fixture's services keep their tree in; a test of both stores says so.
  virtual StoreKind storeKind() const { return StoreKind::EMBEDDED; }

  // Another connection to the store the service uses, as a second service or the
  // administrator's command would have.
  std::unique_ptr<TreeStore> OpenOwnStore(std::string* error) const {
    return database.empty() ? OpenStore(dir.path() / "data", error) : OpenPostgresStore(database, {}, error);
  }
  void TearDown() override { StopService(); }

  // Closes the client's connection first, so that the stop need not wait for it to time out.
  void StopService() {
    client.reset();
    service.Stop();
  }

  void StartService() {
    std::string error;
    port = service.Start(Options(), &error);
    ASSERT_NE(port, 0) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(10, 0);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
  }

  // The options of the fixture's service: its store, the shipped seed, the test's clock and log.
  ServiceOptions Options() {
    ServiceOptions options;
    options.dataDir = dir.path() / "data";
    options.database = database;
    options.seedDir = seedDir;
    options.threads = 48;
    options.passwordIterations = 1000;
    options.clock = [this] { return nowMs.load(); };
    options.log = [this](std::string_view line) {
      std::lock_guard lock(logMutex);
      logLines.emplace_back(line);
    };
    if (configure) configure(options);
    return options;
  }

  std::string AdminSecret() const {
    std::string secret;
    if (database.empty()) {
      std::ifstream in(dir.path() / "data" / Service::kAdminSecretFile);
      in >> secret;
      return secret;
    }
    if (!storedAdminSecret.empty()) return storedAdminSecret;
    std::string error;
    auto store = OpenOwnStore(&error);
    if (store) storedAdminSecret = KeepSecret(*store, Service::kAdminSecretFile, &error).value_or("");
    EXPECT_FALSE(storedAdminSecret.empty()) << error;
    return storedAdminSecret;
  }

  static Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.body = Value::parse(result->body, nullptr, false);
    reply.text = result->body;
    reply.etag = result->get_header_value("ETag");
    return reply;
  }

  static httplib::Headers Auth(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", token.starts_with("Admin ") ? token : "Bearer " + token}};
  }
  std::string Admin() const { return "Admin " + AdminSecret(); }

  Reply Get(const std::string& path, const std::string& token = "", const std::string& query = "") {
    return ToReply(client->Get(("/" + path + ".json" + (query.empty() ? "" : "?" + query)).c_str(), Auth(token)));
  }
  Reply Put(const std::string& path, const std::string& body, const std::string& token = "",
            const std::string& ifMatch = "") {
    httplib::Headers headers = Auth(token);
    if (!ifMatch.empty()) headers.emplace("If-Match", ifMatch);
    return ToReply(client->Put(("/" + path + ".json").c_str(), headers, body, "application/json"));
  }
  Reply Delete(const std::string& path, const std::string& token = "", const std::string& ifMatch = "") {
    httplib::Headers headers = Auth(token);
    if (!ifMatch.empty()) headers.emplace("If-Match", ifMatch);
    return ToReply(client->Delete(("/" + path + ".json").c_str(), headers));
  }
  Reply Patch(const std::string& path, const std::string& body, const std::string& token = "") {
    return ToReply(client->Patch(("/" + path + ".json").c_str(), Auth(token), body, "application/json"));
  }
  Reply Post(const std::string& path, const Value& body) {
    return ToReply(client->Post(path.c_str(), body.dump(), "application/json"));
  }

  Session SignIn(const std::string& email, const std::string& name = "Player",
                 const std::string& provider = "google") {
    const bool google = provider == "google";
    std::string lower = email;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Reply credential = Post(google ? "/providers/google/signin" : "/providers/facebook/login",
                                  {{"email", email}, {"password", "secret-" + lower}, {"displayName", name}});
    EXPECT_EQ(credential.status, 200);
    const Reply session = Post("/auth/credential",
                               {{"provider", provider}, {"token", credential.body[google ? "idToken" : "accessToken"]}});
    EXPECT_EQ(session.status, 200);
    if (session.status != 200) return {};
    return {session.body["uid"], session.body["idToken"], session.body["refreshToken"]};
  }

  // Changes the options of the next StartService (limits a test wants small).
  std::function<void(ServiceOptions&)> configure;
  inline static const std::string seedDir = std::string(LUMEVARD_SOURCE_ASSETS) + "/cloud";
  testing_support::TempDir dir;
  std::string database;  // the PostgreSQL store's address; empty: the embedded store
  mutable std::string storedAdminSecret;  // the PostgreSQL store's, once read
  std::atomic<int64_t> nowMs{kStartMs};
  std::mutex logMutex;
  std::vector<std::string> logLines;
  Service service;
  int port = 0;
  std::unique_ptr<httplib::Client> client;
};

// A fixture whose tests run on either store, as their parameter says.
class BothStoresFixture : public CloudFixture, public ::testing::WithParamInterface<StoreKind> {
 protected:
  StoreKind storeKind() const override { return GetParam(); }
};

inline const auto kBothStores = ::testing::Values(StoreKind::EMBEDDED, StoreKind::POSTGRES);

}  // namespace cloud
