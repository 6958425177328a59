#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cloud_fixture.h"

namespace {

using cloud_testing::DrainUntil;
using platform::CloudAnswer;
using platform::CloudOutcome;
using platform::SnapshotAnswer;
using namespace std::chrono_literals;

std::atomic<bool> gReleaseHandlers{false};

// A loopback service that answers every request the given way.
class SlowService {
 public:
  explicit SlowService(httplib::Server::Handler handler) {
    server_.Get(".*", handler);
    server_.Put(".*", handler);
    server_.Post(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~SlowService() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A port nothing listens on: bound once, then let go.
std::string DownUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class UnreachableCloud : public cloud_testing::FakeCloudTest {
 protected:
  void Open(const std::string& url) {
    options.serviceUrl = url;
    options.timeouts = {2000ms, 300ms};  // a loaded machine may be slow to connect; the answer is late
    cloud = std::make_unique<platform::Cloud>(options);
  }
  // Every kind of request, each of which must come back failed.
  std::vector<CloudAnswer> AskEverything() {
    std::vector<CloudAnswer> answers;
    auto note = [&](const CloudAnswer& a) { answers.push_back(a); };
    platform::DatabaseReference node = cloud->database().GetReference("Leaderboards/3/t");
    node.GetValueAsync(note);
    node.OrderByChild("t").LimitToFirst(25).GetValueAsync(note);
    node.SetValueAsync(1, note);
    node.RunTransaction([](platform::MutableData&) { return platform::TransactionResult::Success(); }, note);
    cloud->auth().SignInWithCredential(platform::Credential::Google("token"), note);
    cloud->googleSignIn().SignIn("a@b.c", "pw", "A", note);
    EXPECT_TRUE(DrainUntil([&] { return answers.size() == 6; }));
    return answers;
  }
};

TEST_F(UnreachableCloud, AServiceThatIsDownFailsEveryRequest) {
  Open(DownUrl());
  for (const CloudAnswer& a : AskEverything()) {
    EXPECT_EQ(a.outcome, CloudOutcome::FAILED);
    EXPECT_NE(a.error.find("cannot be reached"), std::string::npos) << a.error;
  }
}

TEST_F(UnreachableCloud, AServiceThatAnswersLateOrByTheByteFailsInsteadOfHanging) {
  struct Case {
    const char* name;
    httplib::Server::Handler handler;
  };
  const Case cases[] = {
      // Both answers would take seconds, many times the limit, so that even a starved watchdog
      // on a loaded machine cuts them before they could complete.
      {"silent", [](const httplib::Request&, httplib::Response& res) {
         for (int i = 0; i < 300 && !gReleaseHandlers; ++i) std::this_thread::sleep_for(10ms);
         res.set_content("null", "application/json");
       }},
      {"trickling", [](const httplib::Request&, httplib::Response& res) {
         res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
           for (int i = 0; i < 60 && sink.is_writable() && !gReleaseHandlers; ++i) {
             sink.write(" ", 1);
             std::this_thread::sleep_for(50ms);  // each byte well within the read limit
           }
           sink.done();
           return true;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gReleaseHandlers = false;
    SlowService service(c.handler);
    Open(service.url());
    for (const CloudAnswer& a : AskEverything()) {
      EXPECT_EQ(a.outcome, CloudOutcome::FAILED);
      EXPECT_NE(a.error.find("in time"), std::string::npos) << a.error;
    }
    cloud.reset();
    gReleaseHandlers = true;  // lets the service's handlers end so that it stops at once
  }
}

// A service that closes its first connection as the second request on it comes in, the way a
// service lets an idle connection go just as the player asks again; it answers on any other.
class ClosingAsAskedService {
 public:
  ClosingAsAskedService() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (int connection = 0;; ++connection) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        serving_ = fd;
        for (int request = 0; ReadRequest(fd); ++request) {
          if (connection == 0 && request == 1) break;
          const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1\r\n\r\n1";
          if (::write(fd, answer.data(), answer.size()) < 0) break;
        }
        ::close(fd);
      }
    });
  }
  ~ClosingAsAskedService() {
    ::shutdown(listener_, SHUT_RDWR);
    ::shutdown(serving_, SHUT_RDWR);  // a kept connection the client has not let go of yet
    ::close(listener_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  // Reads one request head (the requests here have no body); false when the client left.
  static bool ReadRequest(int fd) {
    std::string head;
    char c = 0;
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (::read(fd, &c, 1) != 1) return false;
      head += c;
    }
    return true;
  }
  int listener_ = -1;
  std::atomic<int> serving_{-1};
  int port_ = 0;
  std::thread thread_;
};

TEST_F(UnreachableCloud, AReadOnAConnectionTheServiceJustLetGoGoesAgainOnANewOne) {
  ClosingAsAskedService service;
  Open(service.url());
  std::vector<CloudAnswer> answers;
  auto note = [&](const CloudAnswer& a) { answers.push_back(a); };
  platform::DatabaseReference node = cloud->database().GetReference("Leaderboards/3/t");
  node.GetValueAsync(note);
  node.GetValueAsync(note);
  ASSERT_TRUE(DrainUntil([&] { return answers.size() == 2; }));
  for (const CloudAnswer& a : answers) EXPECT_EQ(a.outcome, CloudOutcome::COMPLETED) << a.error;
}

TEST_F(UnreachableCloud, WithoutAServiceEveryRequestFailsAtOnce) {
  Open("");
  for (const CloudAnswer& a : AskEverything()) EXPECT_NE(a.error.find("offline"), std::string::npos) << a.error;
  Open("ftp://nowhere");
  for (const CloudAnswer& a : AskEverything()) EXPECT_NE(a.error.find("http://"), std::string::npos) << a.error;
}

}  // namespace
