#include "cloud/node_answers.h"

#include <algorithm>
#include <string_view>

namespace cloud {
namespace {

constexpr size_t kMaxEntries = 4096;

// Whether outer is the node at inner or one of its ancestors ("" is the root).
bool Holds(std::string_view outer, std::string_view inner) {
  if (outer.empty()) return true;
  return inner.starts_with(outer) && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

}  // namespace

std::optional<NodeAnswers::Entry> NodeAnswers::Find(const std::string& path, uint64_t version) const {
  std::shared_lock lock(mutex_);
  const auto found = entries_.find(path);
  if (found == entries_.end() || found->second.version != version) return std::nullopt;
  return found->second.entry;
}

void NodeAnswers::Remember(const std::string& path, uint64_t version, Entry entry) {
  std::lock_guard lock(mutex_);
  if (version < committed_) return;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  auto [at, made] = entries_.try_emplace(path, Kept{version, Entry{}});
  if (!made && at->second.version > version) return;
  at->second = Kept{version, std::move(entry)};
}

void NodeAnswers::Committed(uint64_t version, bool onlyTouched, const std::vector<std::string>& touched,
                            std::vector<Written> written, std::vector<Entry>* released) {
  auto letGo = [&](Entry& entry) {
    if (released) released->push_back(std::move(entry));
  };
  std::lock_guard lock(mutex_);
  const uint64_t since = committed_;
  committed_ = std::max(committed_, version);
  for (auto at = entries_.begin(); at != entries_.end();) {
    Kept& kept = at->second;
    if (kept.version >= version) {  // read after this commit
      ++at;
      continue;
    }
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
  if (!onlyTouched || version < committed_) return;
  for (Written& node : written) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    auto [at, made] = entries_.try_emplace(std::move(node.path), Kept{version, Entry{}});
    if (made || at->second.version <= version) {
      letGo(at->second.entry);
      at->second = Kept{version, std::move(node.entry)};
    }
  }
}

}  // namespace cloud
