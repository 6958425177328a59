/*
 * Puts the service under slow, silent, greedy and oversized clients and checks that it still
 * answers the others. A test picks its ConnectionLimits and starts the service through StartWith;
 * most then speak raw HTTP over RawConnection, because an ordinary client would not send half a
 * head or stay silent. Answers come off a connection in order, and StatusOf picks out their
 * status.
 */
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud_fixture.h"
#include "raw_connection.h"

namespace cloud {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The empty line that ends a head is missing: sent as it is, this is an unfinished request, and
// one more line break completes it.
constexpr const char* kHeadStart = "GET /Weekly/Sp.json HTTP/1.1\r\nHost: cloud\r\n";

// The service with two workers and limits a test sets small.
class ConnectionLimitsTest : public CloudFixture {
 protected:
  void SetUp() override {}  // each test starts the service with its own limits

  void StartWith(const ConnectionLimits& limits) {
    configure = [limits](ServiceOptions& options) {
      // Two workers in place of the fixture's 48, so that a few clients are enough to occupy them.
      options.threads = 2;
      options.connectionLimits = limits;
    };
    StartService();
  }

  // With a minute for each timeout, a refusal or close seen in a test comes from the limit it is
  // about.
  static ConnectionLimits Patient() {
    ConnectionLimits limits;
    limits.idleTimeoutMs = limits.headerTimeoutMs = limits.bodyTimeoutMs = 60000;
    return limits;
  }

  std::unique_ptr<RawConnection> Open(const char* from = "127.0.0.1") {
    auto connection = std::make_unique<RawConnection>(port, from);
    EXPECT_TRUE(connection->connected()) << from;
    return connection;
  }

  static int StatusOf(const std::string& answer) {
    // The status follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 408" gives 408; an empty
    // answer gives 0.
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }
};

TEST_F(ConnectionLimitsTest, SlowAndIdleClientsLeaveTheWorkersToHonestOnes) {
  StartWith(Patient());
  std::vector<std::unique_ptr<RawConnection>> hostile;
  for (int i = 0; i < 20; ++i) {
    hostile.push_back(Open());
    hostile.back()->Send(kHeadStart);  // and never the rest
    hostile.push_back(Open());         // and nothing at all
  }
  // Forty connections now wait on two workers. If a waiting one held a worker, these requests
  // would run out of their 5 seconds long before the 60-second limits freed it.
  client->set_read_timeout(5, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get("Weekly/Sp").status, 200) << "request " << i;
}

TEST_F(ConnectionLimitsTest, BusyClientsTakeTurnsAtTheWorkers) {
  StartWith(Patient());
  // Two workers, two clients that send their next request the moment an answer comes: a third
  // client is answered while they go on, not after they stop.
  constexpr int kMostRequests = 20000;
  std::atomic<bool> thirdAnswered{false};
  std::array<std::atomic<int>, 2> requestsBefore{};
  std::vector<std::thread> busy;
  for (int b = 0; b < 2; ++b) {
    busy.emplace_back([&, b] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      std::atomic<int>& sent = requestsBefore[static_cast<size_t>(b)];
      while (!thirdAnswered && sent < kMostRequests && http.Get("/Weekly/Sp.json")) ++sent;
    });
  }
  while (requestsBefore[0] < 10 || requestsBefore[1] < 10) std::this_thread::sleep_for(milliseconds(1));
  // The long wait gives the busy clients time to reach their cap, so that unfair turns show in the
  // counts below and not as a missing answer.
  client->set_read_timeout(60, 0);
  EXPECT_EQ(Get("Weekly/Sp").status, 200);
  thirdAnswered = true;
  for (auto& thread : busy) thread.join();
  // A count at the cap means that this client used up its requests before it learned of the third
  // one's answer.
  EXPECT_LT(requestsBefore[0], kMostRequests);
  EXPECT_LT(requestsBefore[1], kMostRequests);
}

TEST_F(ConnectionLimitsTest, AClientTooSlowOrIdleIsClosed) {
  ConnectionLimits limits = Patient();
  limits.headerTimeoutMs = limits.bodyTimeoutMs = limits.idleTimeoutMs = 200;
  StartWith(limits);
  struct Case {
    const char* name;
    std::string start;
    std::string dribble;  // sent again every 50 ms while the connection lasts
    int status;           // of the service's last word; 0: it closes without one
  };
  const Case cases[] = {
      {"a head a line at a time", kHeadStart, "X-Slow: 1\r\n", 408},
      {"a body a byte at a time", "PUT /Test.json HTTP/1.1\r\nHost: cloud\r\nContent-Length: 1000\r\n\r\n1", "1", 408},
      {"nothing sent", "", "", 0},
      {"nothing after an answer", std::string(kHeadStart) + "\r\n", "", 200},
  };
  for (const Case& c : cases) {
    auto connection = Open();
    connection->Send(c.start);
    bool closed = false;
    for (int step = 0; step < 100 && !closed; ++step) {  // 5 s: far beyond every limit
      // The pieces come about 50 ms apart, well within 200 ms, so the close shows that the limit
      // covers the whole head or body and not the gap between bytes. At this pace the 1000-byte
      // body would take some 50 seconds.
      if (!c.dribble.empty()) connection->Send(c.dribble);
      closed = connection->ClosedWithin(milliseconds(50));
    }
    EXPECT_TRUE(closed) << c.name;
    // What the service sent before closing can still be read: the client idle after an answer
    // finds its 200, the silent one finds nothing.
    EXPECT_EQ(StatusOf(connection->Answer()), c.status) << c.name;
  }
}

TEST_F(ConnectionLimitsTest, HeadsAreBoundedInSizeAndCount) {
  ConnectionLimits limits = Patient();
  limits.maxHeaders = 20;
  limits.maxHeadBytes = 4096;
  StartWith(limits);
  // Host in kHeadStart is the first header, so the loop starts at 1: headers(20) is Host and X-H1
  // to X-H19. headers(2, 5000) stays within the count but passes 4096 bytes with one value.
  auto headers = [](int count, size_t valueBytes = 1) {
    std::string head = kHeadStart;
    for (int i = 1; i < count; ++i) head += "X-H" + std::to_string(i) + ": " + std::string(valueBytes, 'v') + "\r\n";
    return head + "\r\n";
  };
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  // The last two rows send a head and no body, so the head alone must bring the refusal; 1048577
  // is one byte over 1 MiB.
  const Case cases[] = {
      {"as many headers as allowed", headers(20), 200},
      {"one header too many", headers(21), 431},
      {"a hundred thousand headers", headers(100000), 431},
      {"a head over its size", headers(2, 5000), 431},
      {"a body of unknown length", "PUT /Test.json HTTP/1.1\r\nHost: cloud\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
      {"a body over 1 MiB", "PUT /Test.json HTTP/1.1\r\nHost: cloud\r\nContent-Length: 1048577\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    auto connection = Open();
    connection->Send(c.request);
    EXPECT_EQ(StatusOf(connection->Answer()), c.status) << c.name;
    // A refusal must also end the connection, or the rest of such a request could be read as the
    // next one.
    if (c.status != 200) {
      EXPECT_TRUE(connection->ClosedWithin(seconds(5))) << c.name;
    }
  }
}

TEST_F(ConnectionLimitsTest, RequestsBackToBackOrAfterAGoAheadAreAnsweredInOrder) {
  StartWith(Patient());
  // The secret is read from the service's data folder, so the service has to be started first.
  const std::string admin = "Authorization: " + Admin() + "\r\n";
  auto connection = Open();
  // A write, which waits for the store, and a read of it in one send: the read comes second.
  connection->Send("PUT /Test/a.json HTTP/1.1\r\nHost: cloud\r\n" + admin + "Content-Length: 1\r\n\r\n7" +
                   "GET /Test/a.json HTTP/1.1\r\nHost: cloud\r\n" + admin + "\r\n");
  EXPECT_EQ(StatusOf(connection->Answer()), 200);
  const std::string read = connection->Answer();
  EXPECT_EQ(StatusOf(read), 200);
  // The 7 right after the head's empty line shows that the read saw the finished write.
  EXPECT_TRUE(read.ends_with("\r\n\r\n7")) << read;
  // A client that waits for the go-ahead before it sends its body.
  connection->Send("PUT /Test/a.json HTTP/1.1\r\nHost: cloud\r\n" + admin +
                   "Expect: 100-continue\r\nContent-Length: 1\r\n\r\n");
  EXPECT_EQ(StatusOf(connection->Answer()), 100);
  connection->Send("8");
  EXPECT_EQ(StatusOf(connection->Answer()), 200);
  EXPECT_EQ(Get("Test/a", Admin()).body, 8);
}

TEST_F(ConnectionLimitsTest, OneAddressHoldsABoundedNumberOfConnections) {
  ConnectionLimits limits = Patient();
  limits.connectionsPerAddress = 4;
  StartWith(limits);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) held.push_back(Open("127.0.0.3"));
  auto oneMore = Open("127.0.0.3");
  // The fifth connection gets its 503 without having sent a request.
  EXPECT_EQ(StatusOf(oneMore->Answer()), 503);
  EXPECT_TRUE(oneMore->ClosedWithin(seconds(5)));

  auto elsewhere = Open("127.0.0.4");
  elsewhere->Send(std::string(kHeadStart) + "\r\n");
  EXPECT_EQ(StatusOf(elsewhere->Answer()), 200);
  // Every held connection still works, and one let go makes room.
  for (auto& connection : held) {
    connection->Send(std::string(kHeadStart) + "\r\n");
    EXPECT_EQ(StatusOf(connection->Answer()), 200);
  }
  held.pop_back();
  std::unique_ptr<RawConnection> again;
  std::string answer;
  for (int attempt = 0; attempt < 100 && StatusOf(answer) != 200; ++attempt) {  // the close takes a moment to be seen
    again = Open("127.0.0.3");
    again->Send(std::string(kHeadStart) + "\r\n");
    answer = again->Answer();
  }
  EXPECT_EQ(StatusOf(answer), 200);
}

TEST_F(ConnectionLimitsTest, ConnectionsPastTheLoopsTheProcessAffordsShareThemAndAllAreAnswered) {
  // A descriptor limit of 256 affords the service 32 loops; 40 connections, twice over.
  struct FewerDescriptors {
    rlimit before{};
    FewerDescriptors() {
      ::getrlimit(RLIMIT_NOFILE, &before);
      // Lowering just the soft limit lets the destructor put the old value back without
      // privileges. It applies to the whole process and would otherwise last into later tests.
      rlimit fewer = before;
      fewer.rlim_cur = std::min<rlim_t>(before.rlim_cur, 256);
      ::setrlimit(RLIMIT_NOFILE, &fewer);
    }
    ~FewerDescriptors() { ::setrlimit(RLIMIT_NOFILE, &before); }
  } fewer;
  ConnectionLimits limits = Patient();
  // The second round may arrive before the service has seen the first one close: 40 + 40 = 80
  // still fits under 100.
  limits.connectionsPerAddress = 100;
  StartWith(limits);
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<RawConnection>> open;
    // All 40 are open before the first request goes out, so 32 loops cannot give each a loop of
    // its own.
    for (int c = 0; c < 40; ++c) open.push_back(Open());
    for (auto& connection : open) connection->Send(std::string(kHeadStart) + "\r\n");
    for (size_t c = 0; c < open.size(); ++c) {
      EXPECT_EQ(StatusOf(open[c]->Answer()), 200) << "round " << round << ", connection " << c;
    }
  }
}

}  // namespace
}  // namespace cloud
