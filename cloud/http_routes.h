#pragma once
#include <functional>
#include <string_view>

#include "cloud/http_front.h"

namespace cloud {

class TreeDatabase;
class AccountService;

// The protocol as the front's routes: the tree at /<path>.json, the provider stand-ins and the
// authentication. Each request is logged in one line (method, path, status, time), never with
// its headers or body.
HttpRoutes TreeRoutes(TreeDatabase& database, AccountService& accounts, std::function<void(std::string_view)> log);

}  // namespace cloud
