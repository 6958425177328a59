#include <httplib.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "cloud/postgres_connection.h"
#include "cloud/store_copy.h"
#include "cloud_fixture.h"

namespace cloud {
namespace {

// Services over one PostgreSQL database, as behind a load balancer.
class SharedDatabaseTest : public CloudFixture {
 protected:
  StoreKind storeKind() const override { return StoreKind::POSTGRES; }

  // A second service over the fixture's database.
  void StartSecond() {
    std::string error;
    secondPort = second.Start(Options(), &error);
    ASSERT_NE(secondPort, 0) << error;
  }
  void TearDown() override {
    second.Stop();
    CloudFixture::TearDown();
  }

  Service second;
  int secondPort = 0;
};

// Each player adds entries to one board node through whole-node writes guarded by its tag,
// reading through one service and writing through the other.
TEST_F(SharedDatabaseTest, PlayersRacingOnOneBoardThroughTwoServicesLoseNoUpdate) {
  StartSecond();
  const httplib::Headers auth = {{"Authorization", Admin()}};
  // What one service commits, the other answers at once, under the same tag.
  ASSERT_EQ(Put("Test/seen", "1", Admin()).status, 200);
  ASSERT_EQ(Get("Test/seen", Admin()).body, 1);  // the first service remembers its answer
  httplib::Client other("127.0.0.1", secondPort);
  const auto seen = other.Get("/Test/seen.json", auth);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->body, "1");
  ASSERT_EQ(other.Put("/Test/seen.json", auth, "2", "application/json")->status, 200);
  const Reply again = Get("Test/seen", Admin());
  EXPECT_EQ(again.body, 2);
  EXPECT_EQ(again.etag, other.Get("/Test/seen.json", auth)->get_header_value("ETag"));

  constexpr int kPlayers = 12;
  constexpr int kEntries = 8;
  const int ports[2] = {port, secondPort};
  std::atomic<int> failures{0};
  std::mutex acknowledgedMutex;
  std::set<std::string> acknowledged;
  std::vector<std::thread> players;
  for (int p = 0; p < kPlayers; ++p) {
    players.emplace_back([&, p] {
      httplib::Client first("127.0.0.1", ports[p % 2]);
      httplib::Client then("127.0.0.1", ports[(p + 1) % 2]);
      for (httplib::Client* http : {&first, &then}) {
        http->set_keep_alive(true);
        http->set_read_timeout(30, 0);
      }
      for (int e = 0; e < kEntries; ++e) {
        const std::string entry = "p" + std::to_string(p) + "e" + std::to_string(e);
        auto read = first.Get("/Test/board.json", auth);
        bool done = false;
        for (int attempt = 0; attempt < 1000 && read && !done; ++attempt) {
          Value board = Value::parse(read->body, nullptr, false);
          if (!board.is_object()) board = Value::object();
          board[entry] = e;
          httplib::Headers conditional = auth;
          conditional.emplace("If-Match", read->get_header_value("ETag"));
          auto written = then.Put("/Test/board.json", conditional, board.dump(), "application/json");
          if (written && written->status == 200) {
            done = true;
            std::lock_guard lock(acknowledgedMutex);
            acknowledged.insert(entry);
          } else if (written && written->status == 412) {
            read = first.Get("/Test/board.json", auth);
          } else {
            break;
          }
        }
        if (!done) ++failures;
      }
    });
  }
  for (auto& player : players) player.join();
  EXPECT_EQ(failures.load(), 0);
  const Reply board = Get("Test/board", Admin());
  std::set<std::string> stored;
  for (const auto& item : board.body.items()) stored.insert(item.key());
  EXPECT_EQ(stored, acknowledged);
  EXPECT_EQ(acknowledged.size(), size_t{kPlayers * kEntries});
}

// The embedded store of a data folder, copied into PostgreSQL, answers every read as it did:
// the same bodies and tags, the same sessions and passwords.
TEST_F(CloudFixture, AMigratedStoreAnswersEveryReadAsTheOriginal) {
  std::string why;
  auto* cluster = SharedCluster(&why);
  const std::string target = cluster ? cluster->NewDatabase(&why) : "";
  if (target.empty()) GTEST_SKIP() << "the PostgreSQL store is not tested: no private cluster (" << why << ")";
  const Session ada = SignIn("ada@example.com", "Ada");
  const Session bo = SignIn("bo@example.com", "Bo", "facebook");
  const std::string admin = Admin();
  ASSERT_EQ(Put("Users/" + ada.uid, R"({"j": 3, "n": "Ada", "p": {"0": 12, "1": 7}, "r": 0.1})", ada.idToken).status, 200);
  ASSERT_EQ(Put("Users/" + bo.uid + "/j", "5", bo.idToken).status, 200);
  ASSERT_EQ(Put("Test/mixed", R"({"list": [1, "two", true, 2.5e-300], "text": "a\u0000b \u00e9"})", admin).status, 200);
  ASSERT_EQ(Put("Leaderboards/L1/t", R"([{"id": "a", "n": "Ad\u00e9", "t": 1500}, {"id": "b", "n": "Bo", "t": 900}])", admin).status, 200);
  const std::vector<std::pair<std::string, std::string>> reads = {
      {"", admin},
      {"Users/" + ada.uid, ada.idToken},
      {"Users/" + bo.uid, bo.idToken},
      {"Users/" + bo.uid, ada.idToken},
      {"Test/mixed/list", admin},
      {"Test/mixed/text", admin},
      {"Leaderboards/L1/t", ""},
      {"Leaderboards/L1/t/1", ""},
      {"Weekly/Sp", ""},
      {"GlobalSettings", ""},
      {"Missing/node", admin},
  };
  const std::string query = "orderBy=%22ts%22&startAt=" + std::to_string(nowMs.load()) + "&limitToFirst=2";
  auto readAll = [&] {
    std::vector<std::string> answers;
    for (const auto& [path, token] : reads) {
      const Reply reply = Get(path, token);
      answers.push_back(std::to_string(reply.status) + " " + reply.etag + " " + reply.text);
    }
    answers.push_back(Get("Weekly/Sp", "", query).text);
    return answers;
  };
  const std::vector<std::string> before = readAll();
  StopService();

  std::string error;
  const auto copied = MigrateDataFolder(dir.path() / "data", target, {}, &error);
  ASSERT_TRUE(copied) << error;
  EXPECT_NE(copied->find("2 accounts, 2 refresh tokens and 2 secrets"), std::string::npos) << *copied;
  EXPECT_FALSE(MigrateDataFolder(dir.path() / "data", target, {}, &error)) << "a copy goes into an empty database only";
  EXPECT_NE(error.find("empty"), std::string::npos) << error;

  database = target;
  StartService();
  EXPECT_EQ(readAll(), before);
  // The tokens handed out before still hold, and so do the passwords and the refresh tokens.
  EXPECT_EQ(Put("Users/" + ada.uid + "/j", "4", ada.idToken).status, 200);
  EXPECT_EQ(SignIn("bo@example.com", "Bo", "facebook").uid, bo.uid);
  EXPECT_EQ(Post("/auth/refresh", {{"refreshToken", ada.refreshToken}}).body["uid"], ada.uid);
}

// The address may carry the database's password: no log line or error shows it.
TEST_F(SharedDatabaseTest, TheDatabasePasswordIsNeverShown) {
  StopService();
  const std::string password = "pw-never-shown";
  const std::string withPassword = "postgresql://lumevard:" + password + "@" + database.substr(database.find('@') + 1);
  database = withPassword;
  StartService();  // the private cluster trusts every local connection, whatever the password
  ASSERT_EQ(Put("Test/a", "1", Admin()).status, 200);
  StopService();
  const std::vector<std::string> wrong = {
      "postgresql://lumevard:" + password + "@127.0.0.1:1/none",  // nobody listens
      "postgresql://lumevard:" + password + "%ZZ@127.0.0.1/none",  // does not parse
  };
  std::vector<std::string> said = logLines;
  for (const std::string& address : wrong) {
    ServiceOptions options = Options();
    options.database = address;
    Service failing;
    std::string error;
    EXPECT_EQ(failing.Start(options, &error), 0) << address;
    said.push_back(error);
  }
  ASSERT_FALSE(said.empty());
  for (const std::string& line : said) EXPECT_EQ(line.find(password), std::string::npos) << line;
}

// The database drops every connection, as on a restart or a fail-over: the service makes its
// connections again, and the next requests are answered as before.
TEST_F(SharedDatabaseTest, DroppedConnectionsAreMadeAgain) {
  const Session player = SignIn("again@example.com");
  const std::string path = "Users/" + player.uid + "/j";
  ASSERT_EQ(Put(path, "1", player.idToken).status, 200);
  ASSERT_EQ(Get(path, player.idToken).body, 1);
  std::string error;
  auto administrator = PostgresConnection::Open(database, &error);
  ASSERT_TRUE(administrator) << error;
  administrator->Run(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid()");
  for (int wait = 0; wait < 100; ++wait) {
    const auto left = administrator->Run(
        "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()");
    if (left.Int(0, 0) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Get(path, player.idToken).body, 1);
  EXPECT_EQ(Put(path, "2", player.idToken).status, 200);
  EXPECT_EQ(Get(path, player.idToken).body, 2);
  EXPECT_EQ(SignIn("again@example.com").uid, player.uid);
}

}  // namespace
}  // namespace cloud
