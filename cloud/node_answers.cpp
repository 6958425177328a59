/*
 * Keeps the answers made for nodes, each with the store version it holds for, so that a read can
 * reuse one while the version matches. Find and Remember look up and add answers; Committed moves
 * the map on to a new version, carrying over entries the commit didn't touch and dropping the
 * rest. One mutex guards the map and committed_, and no entry kept is older than committed_.
 */
#include "cloud/node_answers.h"

#include <algorithm>
#include <string_view>

namespace cloud {
namespace {

constexpr size_t kMaxEntries = 4096;

// Whether outer is the node at inner or one of its ancestors ("" is the root).
bool Holds(std::string_view outer, std::string_view inner) {
  if (outer.empty()) return true;
  // The slash test keeps "a/b" from holding "a/bc".
  return inner.starts_with(outer) && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

}  // namespace

NodeAnswers::Shared NodeAnswers::Find(const std::string& path, uint64_t version) const {
  std::shared_lock lock(mutex_);
  const auto at = entries_.find(path);
  if (at == entries_.end() || at->second.version != version) return nullptr;
  return at->second.entry;
}

NodeAnswers::Shared NodeAnswers::Remember(const std::string& path, uint64_t version, Entry entry) {
  auto shared = std::make_shared<const Entry>(std::move(entry));
  Shared replaced;  // freed once the lock is let go
  std::lock_guard lock(mutex_);
  // An answer read before the latest commit may be out of date: the caller still gets it, but it
  // isn't kept.
  if (version < committed_) return shared;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  auto [at, made] = entries_.try_emplace(path, Kept{version, nullptr});
  if (!made && at->second.version > version) return shared;
  replaced = std::move(at->second.entry);
  at->second = Kept{version, shared};
  return shared;
}

void NodeAnswers::Committed(uint64_t version, bool onlyTouched, const std::vector<std::string>& touched,
                            std::vector<Written> written, std::vector<Shared>* released) {
  // Dropped entries are handed to the caller when it passes a list, so that freeing them need not
  // happen under the lock.
  auto letGo = [&](Shared& entry) {
    if (released && entry) released->push_back(std::move(entry));
  };
  std::vector<std::pair<std::string, Shared>> made;
  made.reserve(written.size());
  for (Written& node : written) made.emplace_back(std::move(node.path), std::make_shared<const Entry>(std::move(node.entry)));
  std::lock_guard lock(mutex_);
  const uint64_t since = committed_;
  committed_ = std::max(committed_, version);
  for (auto at = entries_.begin(); at != entries_.end();) {
    Kept& kept = at->second;
    if (kept.version >= version) {  // read after this commit
      ++at;
      continue;
    }
    // With committed_ at 7, version 8 and "a/b" touched, "a" is dropped because it contains the
    // change and "a/b/c" because it lies within it, while "a/bc", kept at 7, becomes good for 8.
    const bool holds = onlyTouched && kept.version >= since &&
                       std::none_of(touched.begin(), touched.end(), [&](const std::string& path) {
                         return Holds(path, at->first) || Holds(at->first, path);
                       });
    if (holds) {
      kept.version = version;
      ++at;
    } else {
      letGo(kept.entry);
      at = entries_.erase(at);
    }
  }
  // A commit reported late, say 7 after 8, brings answers that are already out of date.
  if (!onlyTouched || version < committed_) return;
  for (auto& [path, entry] : made) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    auto [at, added] = entries_.try_emplace(std::move(path), Kept{version, nullptr});
    if (added || at->second.version <= version) {
      letGo(at->second.entry);
      at->second = Kept{version, std::move(entry)};
    }
  }
}

}  // namespace cloud
