#pragma once
// A private PostgreSQL cluster in a temporary folder, for the cloud's tests and its benchmark.
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/local_machine.h"

namespace testing_support {

// A server of its own with fsync and synchronous commit on, reached over loopback TCP as the
// trusted user "lumevard". It runs as an unprivileged account (nobody, when run as root), and is
// stopped and removed with this object.
class PrivatePostgres {
 public:
  // nullptr with *why when no cluster could be started.
  static std::unique_ptr<PrivatePostgres> Start(int maxConnections, std::string* why) {
    const std::string binDir = BinDir();
    if (binDir.empty()) {
      *why = "no PostgreSQL server is installed (scripts/install-deps installs it)";
      return nullptr;
    }
    char folder[] = "/tmp/lumevard-private-pg-XXXXXX";
    if (!::mkdtemp(folder)) {
      *why = "cannot make a temporary folder";
      return nullptr;
    }
    std::string asUser;
    if (::geteuid() == 0) {
      // The server refuses to run as root: it runs as the unprivileged account nobody.
      const passwd* nobody = ::getpwnam("nobody");
      if (!nobody || ::chown(folder, nobody->pw_uid, nobody->pw_gid) != 0) {
        std::filesystem::remove_all(folder);
        *why = "running as root, and there is no unprivileged account nobody to run the server as";
        return nullptr;
      }
      asUser = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
               " --clear-groups ";
    }
    std::unique_ptr<PrivatePostgres> cluster(new PrivatePostgres(folder, binDir, asUser, FreeLoopbackPort()));
    const std::string data = cluster->folder_.string() + "/data";
    std::string fault = cluster->Run("initdb", "-D '" + data + "' -U lumevard -A trust -E UTF8 --no-sync");
    if (fault.empty()) {
      const std::string settings = "-c port=" + std::to_string(cluster->port_) + " -c listen_addresses=127.0.0.1" +
                                   " -c unix_socket_directories=" + cluster->folder_.string() +
                                   " -c max_connections=" + std::to_string(maxConnections) +
                                   " -c fsync=on -c synchronous_commit=on";
      fault = cluster->Run("pg_ctl", "-D '" + data + "' -l '" + cluster->folder_.string() + "/log' -w -t 60 -o '" +
                                         settings + "' start");
    }
    if (!fault.empty()) {
      *why = fault;
      return nullptr;  // the destructor removes the folder
    }
    cluster->started_ = true;
    return cluster;
  }

  ~PrivatePostgres() {
    if (started_) Run("pg_ctl", "-D '" + folder_.string() + "/data' -m immediate -w stop");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;

  int port() const { return port_; }
  // The address of a database of the cluster ("postgres" is there from the start).
  std::string Address(const std::string& database = "postgres") const {
    return "postgresql://lumevard@127.0.0.1:" + std::to_string(port_) + "/" + database;
  }
  // Makes an empty database named "db<number>" and gives its address; empty with *why.
  std::string NewDatabase(std::string* why) {
    const std::string name = "db" + std::to_string(++databases_);
    const std::string fault =
        Run("createdb", "-h 127.0.0.1 -p " + std::to_string(port_) + " -U lumevard " + name);
    if (!fault.empty()) {
      *why = fault;
      return "";
    }
    return Address(name);
  }

 private:
  PrivatePostgres(std::filesystem::path folder, std::string binDir, std::string asUser, int port)
      : folder_(std::move(folder)), binDir_(std::move(binDir)), asUser_(std::move(asUser)), port_(port) {}

  // What a command printed, with its exit status appended when it failed.
  static std::string Output(const std::string& command, bool* ok) {
    std::string text;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
      *ok = false;
      return "cannot run " + command;
    }
    std::array<char, 4096> chunk{};
    size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) text.append(chunk.data(), n);
    *ok = ::pclose(pipe) == 0;
    return text;
  }

  static std::string BinDir() {
    bool ok = false;
    std::string dir = Output("pg_config --bindir", &ok);
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == ' ')) dir.pop_back();
    if (ok && std::filesystem::exists(std::filesystem::path(dir) / "pg_ctl")) return dir;
    std::error_code error;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      if (std::filesystem::exists(version.path() / "bin" / "pg_ctl")) return (version.path() / "bin").string();
    }
    return "";
  }

  // Runs one of the server's tools in the folder as the server's account; empty, or what failed.
  std::string Run(const std::string& tool, const std::string& arguments) const {
    bool ok = false;
    const std::string output =
        Output("cd '" + folder_.string() + "' && " + asUser_ + "'" + binDir_ + "/" + tool + "' " + arguments, &ok);
    return ok ? std::string() : tool + " failed: " + output;
  }

  std::filesystem::path folder_;
  std::string binDir_;
  std::string asUser_;  // the command prefix that drops root, or empty
  int port_;
  bool started_ = false;
  int databases_ = 0;
};

}  // namespace testing_support
