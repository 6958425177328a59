#pragma once
#include <functional>
#include <string_view>

namespace httplib {
class Server;
}

namespace cloud {

class TreeDatabase;
class AccountService;

// Puts the protocol on an HTTP server: the tree at /<path>.json, the provider stand-ins and the
// authentication. Each request is logged in one line (method, path, status, time), never with
// its headers or body.
void InstallRoutes(httplib::Server& server, TreeDatabase& database, AccountService& accounts,
                   std::function<void(std::string_view)> log);

}  // namespace cloud
