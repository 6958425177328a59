#include "cloud/node_answers.h"

namespace cloud {
namespace {

constexpr size_t kMaxEntries = 4096;

}  // namespace

std::optional<NodeAnswers::Entry> NodeAnswers::Find(const std::string& path, uint64_t version) const {
  std::shared_lock lock(mutex_);
  if (version != version_) return std::nullopt;
  const auto found = entries_.find(path);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void NodeAnswers::Remember(const std::string& path, uint64_t version, Entry entry) {
  std::lock_guard lock(mutex_);
  if (version < version_) return;
  if (version > version_ || entries_.size() >= kMaxEntries) entries_.clear();
  version_ = version;
  entries_[path] = std::move(entry);
}

}  // namespace cloud
