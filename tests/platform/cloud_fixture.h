#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/cloud/cloud.h"
#include "platform/cloud/cloud_transport.h"
#include "support/temp_dir.h"

namespace cloud_testing {

// A stand-in for the service: a handler answers each request on the client's worker; every request
// is recorded. hold() keeps requests waiting until release() or the client interrupts.
class FakeCloudTransport final : public platform::CloudTransport {
 public:
  using Handler = std::function<platform::CloudResponse(const platform::CloudRequest&)>;
  explicit FakeCloudTransport(Handler handler) : handler_(std::move(handler)) {}

  platform::CloudResponse Send(const platform::CloudRequest& request) override {
    std::unique_lock lock(mutex_);
    requests_.push_back(request);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_ || interrupted_; });
    --waiting_;
    if (interrupted_) return {};
    lock.unlock();
    return handler_(request);
  }
  void Interrupt() override {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
    changed_.notify_all();
  }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  // Waits until a request is held in Send.
  bool WaitForHeldRequest() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
  }
  std::vector<platform::CloudRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  Handler handler_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<platform::CloudRequest> requests_;
  bool held_ = false;
  bool interrupted_ = false;
  int waiting_ = 0;
};

inline platform::CloudResponse Answer(int status, std::string body, std::string etag = "") {
  platform::CloudResponse response;
  response.status = status;
  response.body = std::move(body);
  response.etag = std::move(etag);
  return response;
}

// Waits until the condition holds, running the main-thread queue as frames would when asked to;
// false if it never does (a bound against a hang, not a measure of speed).
inline bool WaitUntil(const std::function<bool()>& done, bool drain = false) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    if (drain) engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool DrainUntil(const std::function<bool()>& done) { return WaitUntil(done, true); }

// A cloud whose service is a FakeCloudTransport; the log is kept so tests can check what it says.
class FakeCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Clear();
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
      std::lock_guard lock(logMutex);
      logLines.emplace_back(line);
    });
  }
  void TearDown() override {
    cloud.reset();
    engine::MainThread::Drain();
    engine::Log::SetSink({});
  }
  void Start(FakeCloudTransport::Handler handler) {
    auto transport = std::make_unique<FakeCloudTransport>(std::move(handler));
    fake = transport.get();
    cloud = std::make_unique<platform::Cloud>(options, std::move(transport));
  }
  std::string Log() {
    std::lock_guard lock(logMutex);
    std::string all;
    for (const std::string& line : logLines) all += line + "\n";
    return all;
  }

  testing_support::TempDir dir;
  platform::CloudOptions options{"http://127.0.0.1:9", "", dir.path(), {}};
  FakeCloudTransport* fake = nullptr;
  std::unique_ptr<platform::Cloud> cloud;
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

}  // namespace cloud_testing
