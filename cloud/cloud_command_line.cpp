/*
 * Turns the argument list into one filled-in command or an error text, and supplies the help text
 * and the fallback data folder. The first argument picks the kind; a single loop then sorts the
 * rest into options, which go straight into the command's fields, and positional arguments, which
 * are counted once the loop ends. Parsing stops at the first error, and the command then holds
 * whatever was read up to there, so the error has to be looked at before the command is used.
 */
#include "cloud/cloud_command_line.h"

#include <charconv>
#include <cstdlib>

#include "cloud/postgres_connection.h"

namespace cloud {
namespace {

// Accepts text only when the whole of it is a decimal integer within both bounds, ends included.
// from_chars skips no blanks and reports empty or overflowing text as a fault. For "80x" it reads
// 80 but stops at the x, short of the text's end, so the result is nullopt.
std::optional<int> Number(const std::string& text, int lowest, int highest) {
  int number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (fault != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

ParsedCloudCommand ParseCloudCommand(const std::vector<std::string>& args) {
  ParsedCloudCommand parsed;
  CloudCommand& command = parsed.command;
  // Returns a copy of parsed, taken after the error is set; command refers into the same object,
  // so the copy carries the fields filled so far.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  if (args.empty()) return fail("a command is needed (serve, get, put, migrate); see --help");
  const std::string& verb = args[0];
  // The kind is still HELP by default here, so returning without an error is how help is asked
  // for.
  if (verb == "--help" || verb == "-h" || verb == "help") return parsed;
  if (verb == "serve") {
    command.kind = CloudCommand::Kind::SERVE;
  } else if (verb == "get") {
    command.kind = CloudCommand::Kind::GET;
  } else if (verb == "put") {
    command.kind = CloudCommand::Kind::PUT;
  } else if (verb == "migrate") {
    command.kind = CloudCommand::Kind::MIGRATE;
  } else {
    return fail("unknown command " + verb + "; see --help");
  }
  std::vector<std::string> positional;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value it returns, so the loop doesn't read that argument again as an
    // option or a path. The next argument is taken whatever it looks like, even with leading
    // dashes.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      command.kind = CloudCommand::Kind::HELP;
      return parsed;
    }
    const bool serveOption = arg == "--bind" || arg == "--port" || arg == "--threads" || arg == "--seed";
    if (serveOption && command.kind != CloudCommand::Kind::SERVE) return fail(arg + " is an option of serve");
    const bool migrateOption = arg == "--from" || arg == "--to";
    // Catches both mismatches at once: --from with serve (true against false) and --store with
    // migrate (false against true). Other arguments of migrate differ too, but the second half
    // lets them through to the branches below.
    if (migrateOption != (command.kind == CloudCommand::Kind::MIGRATE) &&
        (migrateOption || arg == "--data-dir" || arg == "--store")) {
      return fail(arg + (migrateOption ? " is an option of migrate" : " is no option of migrate"));
    }
    if (serveOption || migrateOption || arg == "--data-dir" || arg == "--store") {
      const auto given = value();
      // Refusing empty values lets the checks after the loop read an empty field as an option not
      // given.
      if (!given || given->empty()) return fail(arg + " needs a value");
      if (arg == "--bind") {
        command.bind = *given;
      } else if (arg == "--port") {
        const auto port = Number(*given, 1, 65535);
        if (!port) return fail("--port needs a number from 1 to 65535");
        command.port = *port;
      } else if (arg == "--threads") {
        const auto threads = Number(*given, 1, 1024);
        if (!threads) return fail("--threads needs a number from 1 to 1024");
        command.threads = *threads;
      } else if (arg == "--seed") {
        command.seedDir = *given;
      } else if (arg == "--store" || arg == "--to") {
        if (!IsPostgresAddress(*given)) return fail(arg + " takes a PostgreSQL address (postgresql://…)");
        (arg == "--store" ? command.store : command.to) = *given;
      } else if (arg == "--from") {
        command.from = *given;
      } else {
        command.dataDir = *given;
      }
    } else if (arg.starts_with("--")) {
      return fail("unknown option " + arg);
    } else {
      // A lone - lands here too, since only a double dash marks an option; put needs it for
      // standard input.
      positional.push_back(arg);
    }
  }
  if (!command.store.empty() && !command.dataDir.empty()) {
    return fail("--store and --data-dir name two stores; give one");
  }
  if (command.kind == CloudCommand::Kind::MIGRATE && (command.from.empty() || command.to.empty())) {
    return fail("migrate needs --from DIR and --to postgresql://…");
  }
  const size_t wanted = command.kind == CloudCommand::Kind::SERVE || command.kind == CloudCommand::Kind::MIGRATE ? 0
                        : command.kind == CloudCommand::Kind::GET ? 1
                                                                  : 2;
  if (positional.size() != wanted) {
    return fail(command.kind == CloudCommand::Kind::SERVE     ? "serve takes no path"
                : command.kind == CloudCommand::Kind::MIGRATE ? "migrate takes no path"
                : command.kind == CloudCommand::Kind::GET ? "get needs one PATH"
                                                          : "put needs a PATH and a FILE (or -)");
  }
  // The count was checked above, so these indexes exist. An empty PATH is kept, as it names the
  // root.
  if (wanted >= 1) command.path = positional[0];
  if (wanted == 2) command.file = positional[1];
  return parsed;
}

std::string CloudHelpText() {
  return
      "lumevard-cloud: the Lumevard cloud service\n"
      "\n"
      "  lumevard-cloud serve [--bind ADDR] [--port N] [--data-dir DIR | --store URL] [--seed DIR]\n"
      "                       [--threads N]\n"
      "      serve the cloud over HTTP (default 127.0.0.1:8787; only loopback unless --bind says\n"
      "      otherwise); --seed names the folder of settings.json and weekly.txt (default the\n"
      "      game's assets/cloud); --store postgresql://USER@HOST:PORT/NAME keeps everything in\n"
      "      that PostgreSQL database, which any number of services may share; stops on SIGTERM\n"
      "  lumevard-cloud get PATH [--data-dir DIR | --store URL]\n"
      "      print the node at PATH (\"\" is the root) as JSON\n"
      "  lumevard-cloud put PATH FILE|- [--data-dir DIR | --store URL]\n"
      "      set the node at PATH to the JSON of FILE (- reads standard input), as the administrator\n"
      "  lumevard-cloud migrate --from DIR --to URL\n"
      "      copy the store of the data folder DIR whole (tree, accounts, tokens, secrets) into an\n"
      "      empty PostgreSQL database, then check that the copy answers as the original\n"
      "  lumevard-cloud --help\n"
      "\n"
      "The data folder (default $XDG_DATA_HOME/lumevard-cloud) holds the store cloud.db, the token\n"
      "secret and the admin secret, readable by their owner only. Over HTTP the administrator\n"
      "sends \"Authorization: Admin <the text of admin-secret>\". A PostgreSQL store keeps both\n"
      "secrets in its table secrets. Give a password through PGPASSWORD or ~/.pgpass rather than\n"
      "in the URL, which others on the machine may see.\n";
}

// A variable that is set but empty counts as unset. With neither, the folder is relative to the
// working directory.
std::string DefaultCloudDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lumevard-cloud";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lumevard-cloud";
  return ".lumevard-cloud";
}

}  // namespace cloud
