/*
 * Checks ParseCloudCommand on argument lists alone, with no service or store involved. One test
 * reads back the fields of accepted commands, the other feeds lists that must set error. The lists
 * start at the command, without the program's name.
 */
#include "cloud/cloud_command_line.h"

#include <gtest/gtest.h>

namespace cloud {
namespace {

TEST(CloudCommandLine, ReadsTheCommandsAndTheirOptions) {
  const auto serve = ParseCloudCommand({"serve", "--port", "9000", "--data-dir", "/srv/cloud", "--threads", "8"});
  ASSERT_FALSE(serve.error);
  EXPECT_EQ(serve.command.kind, CloudCommand::Kind::SERVE);
  EXPECT_EQ(serve.command.bind, "127.0.0.1");  // loopback unless told otherwise
  EXPECT_EQ(serve.command.port, 9000);
  EXPECT_EQ(serve.command.dataDir, "/srv/cloud");
  EXPECT_EQ(serve.command.threads, 8);

  // A lone dash is an operand, not an option, and reaches file as given.
  const auto put = ParseCloudCommand({"put", "Weekly/Sp", "-", "--data-dir", "d"});
  ASSERT_FALSE(put.error);
  EXPECT_EQ(put.command.kind, CloudCommand::Kind::PUT);
  EXPECT_EQ(put.command.path, "Weekly/Sp");
  EXPECT_EQ(put.command.file, "-");

  const auto shared = ParseCloudCommand({"serve", "--store", "postgresql://cloud@db.lan/lumevard"});
  ASSERT_FALSE(shared.error);
  EXPECT_EQ(shared.command.store, "postgresql://cloud@db.lan/lumevard");

  const auto migrate = ParseCloudCommand({"migrate", "--from", "/srv/cloud", "--to", "postgres://db.lan/lumevard"});
  ASSERT_FALSE(migrate.error);
  EXPECT_EQ(migrate.command.kind, CloudCommand::Kind::MIGRATE);
  EXPECT_EQ(migrate.command.from, "/srv/cloud");
  EXPECT_EQ(migrate.command.to, "postgres://db.lan/lumevard");

  // Help stands as a command by itself and also wins over a command already named.
  EXPECT_EQ(ParseCloudCommand({"--help"}).command.kind, CloudCommand::Kind::HELP);
  EXPECT_EQ(ParseCloudCommand({"get", "x", "--help"}).command.kind, CloudCommand::Kind::HELP);
}

TEST(CloudCommandLine, RejectsWhatMakesNoSense) {
  // Among the reasons: 70000 exceeds 65535, the highest port; 12ab starts with digits but must be
  // a number to its end; --store wants a database address, not a path, and excludes --data-dir;
  // migrate needs both ends.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"launch"},
      {"serve", "--port"},
      {"serve", "--port", "70000"},
      {"serve", "--port", "12ab"},
      {"serve", "extra"},
      {"get"},
      {"get", "a", "b"},
      {"put", "a"},
      {"get", "a", "--bind", "0.0.0.0"},
      {"serve", "--colour"},
      {"serve", "--store", "/srv/cloud.db"},
      {"serve", "--store", "postgresql://db/x", "--data-dir", "d"},
      {"serve", "--from", "d"},
      {"migrate", "--from", "d"},
      {"migrate", "--to", "postgresql://db/x"},
      {"migrate", "--from", "d", "--to", "sqlite://x"},
      {"migrate", "--from", "d", "--to", "postgresql://db/x", "--data-dir", "e"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const auto& arg : args) line += arg + " ";
    EXPECT_TRUE(ParseCloudCommand(args).error) << line;
  }
}

}  // namespace
}  // namespace cloud
