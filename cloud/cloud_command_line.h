#pragma once
#include <optional>
#include <string>
#include <vector>

namespace cloud {

// What `lumevard-cloud` is asked to do.
struct CloudCommand {
  enum class Kind { HELP, SERVE, GET, PUT, MIGRATE };
  Kind kind = Kind::HELP;
  std::string bind = "127.0.0.1";
  int port = 8787;
  int threads = 64;
  std::string dataDir;  // empty: the XDG data folder
  std::string store;    // a PostgreSQL database ("postgresql://…") instead of the data folder
  std::string from;     // migrate: the data folder copied
  std::string to;       // migrate: the PostgreSQL database it is copied into
  std::string seedDir;  // empty: the shipped assets/cloud
  std::string path;     // get, put: the node ("Weekly/Sp")
  std::string file;     // put: the JSON file, or "-" for standard input
};

struct ParsedCloudCommand {
  CloudCommand command;
  std::optional<std::string> error;
};
// Reads the arguments after the program name.
ParsedCloudCommand ParseCloudCommand(const std::vector<std::string>& args);

std::string CloudHelpText();

// The data folder when none is given: $XDG_DATA_HOME/lumevard-cloud, else
// ~/.local/share/lumevard-cloud.
std::string DefaultCloudDataDir();

}  // namespace cloud
