#include "cloud/tree_database.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "cloud/etag.h"
#include "cloud/tree_rows.h"

namespace cloud {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kPreconditionFailed = 412;
constexpr int kUnavailable = 503;

Answer Error(int status, std::string_view message) { return {status, ErrorBody(message), ""}; }

Answer Refused(const Caller& caller) {
  return caller.uid.empty() ? Error(kUnauthorized, "sign-in required")
                            : Error(kForbidden, "the access rules refuse this");
}

// A refused write: 401 when signing in is what is missing, else 403.
Answer WriteRefused(const Caller& caller, const std::vector<RuleNode>& rules) {
  const bool guestsMay = std::any_of(rules.begin(), rules.end(),
                                     [](const RuleNode& rule) { return RuleAllowsGuests(rule.kind); });
  if (caller.uid.empty() && !rules.empty() && !guestsMay) return Error(kUnauthorized, "sign-in required");
  return Error(kForbidden, "the access rules refuse this");
}

Answer StoreFailed() { return Error(kUnavailable, "the store could not be written; nothing changed"); }

// Parses a written body and puts in the server's time; false with *error when it is bad.
bool ParseBody(std::string_view body, int64_t nowMs, int depthAllowance, Value* parsed,
               std::string* error) {
  if (body.size() > kMaxBodyBytes) {
    *error = "body over 1 MiB";
    return false;
  }
  if (!JsonNestingWithin(body, kMaxDepth + depthAllowance)) {
    *error = "value nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  *parsed = Value::parse(body, nullptr, false);
  if (parsed->is_discarded()) {
    *error = "broken JSON";
    return false;
  }
  return ResolveServerValues(*parsed, nowMs, error);
}

bool IsPrefix(const std::vector<std::string>& shorter, const std::vector<std::string>& longer) {
  return shorter.size() <= longer.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
}

std::vector<std::string> Head(const std::vector<std::string>& keys, size_t depth) {
  return {keys.begin(), keys.begin() + static_cast<long>(depth)};
}

// The full paths of the leaves that a write of the node at path names: every leaf of its value
// before and after, changed or not.
void NamedLeaves(const Value& before, const Value& after, std::vector<std::string>& path,
                 std::vector<std::vector<std::string>>* named) {
  if (!before.is_object() && !after.is_object()) {
    if (!before.is_null() || !after.is_null()) named->push_back(path);
    return;
  }
  if (!before.is_null() && !before.is_object()) named->push_back(path);  // a leaf gave way
  if (!after.is_null() && !after.is_object()) named->push_back(path);
  static const Value kAbsent;
  auto child = [](const Value& value, const std::string& key) -> const Value& {
    if (!value.is_object()) return kAbsent;
    const auto found = value.find(key);
    return found == value.end() ? kAbsent : *found;
  };
  for (const Value* side : {&before, &after}) {
    if (!side->is_object()) continue;
    for (const auto& item : side->items()) {
      if (side == &after && before.is_object() && before.contains(item.key())) continue;  // done
      path.push_back(item.key());
      NamedLeaves(child(before, item.key()), child(after, item.key()), path, named);
      path.pop_back();
    }
  }
}

// A player's write of a node above the rows: every leaf it names must lie under a row that allows
// the write of that row's node, changed or not (an unchanged private node would otherwise answer
// whether a guess of its value was right). On a refusal *refusing holds the rows of the leaf.
bool AllowedLeafByLeaf(const std::vector<std::string>& keys, const Value& before, const Value& after,
                       const WriteFacts& facts, std::vector<RuleNode>* refusing) {
  std::vector<std::vector<std::string>> named;
  std::vector<std::string> path = keys;
  NamedLeaves(before, after, path, &named);
  std::map<std::pair<std::vector<std::string>, RuleKind>, bool> judged;
  static const Value kAbsent;
  for (const auto& leaf : named) {
    const std::vector<RuleNode> rows = RulesAbove(leaf);
    bool allowed = false;
    for (const RuleNode& row : rows) {
      const auto nodeKeys = Head(leaf, row.depth);
      const auto key = std::make_pair(nodeKeys, row.kind);
      auto found = judged.find(key);
      if (found == judged.end()) {
        const Value* nodeBefore = FindChild(before, nodeKeys, keys.size());
        const Value* nodeAfter = FindChild(after, nodeKeys, keys.size());
        const bool verdict = RuleAllows(row, nodeKeys, nodeBefore ? *nodeBefore : kAbsent,
                                        nodeAfter ? *nodeAfter : kAbsent, facts);
        found = judged.emplace(key, verdict).first;
      }
      allowed = found->second;
      if (allowed) break;
    }
    if (!allowed) {
      *refusing = rows;
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ErrorBody(std::string_view message) {
  return Value{{"error", std::string(message)}}.dump();
}

TreeDatabase::TreeDatabase(TreeStore& store, Clock clock) : store_(store), clock_(std::move(clock)) {
  watchingCommits_ = store_.WatchCommits([this](uint64_t version, bool onlyOurs, const TreeStore::Touched& touched) {
    // The nodes this group wrote whole read as written, and the next read of them needs no store.
    std::vector<NodeAnswers::Written> written;
    for (Written& node : written_) {
      if (node.undoneGroups == store_.undoneGroups()) written.push_back({JoinPath(node.keys), std::move(node.entry)});
    }
    written_.clear();
    std::vector<NodeAnswers::Shared> released;
    answers_.Committed(version, onlyOurs, touched, std::move(written), &released);
    std::lock_guard lock(releasedMutex_);
    std::move(released.begin(), released.end(), std::back_inserter(released_));
  });
}

TreeDatabase::~TreeDatabase() { store_.WatchCommits({}); }

Answer TreeDatabase::Get(std::string_view path, const std::optional<Query>& query, const Caller& caller) {
  const auto keys = ParsePath(path);
  if (!keys) return Error(kBadRequest, "bad path");
  if (!ReadAllowed(*keys, caller)) return Refused(caller);
  if (!query) {
    const NodeAnswers::Shared current = CurrentAnswer(*keys);
    if (!current) return Error(kUnavailable, "the store could not be read");
    return {kOk, current->body, current->etag};
  }
  Answer answer;
  const bool read = store_.Read([&](StoreConnection& db) { answer.body = QueryAnswerText(ReadNode(db, *keys), *query); });
  if (!read) return Error(kUnavailable, "the store could not be read");
  return answer;
}

std::optional<Answer> TreeDatabase::KeptAnswer(std::string_view path, const Caller& caller) {
  const auto keys = ParsePath(path);
  if (!keys || !ReadAllowed(*keys, caller)) return std::nullopt;
  const NodeAnswers::Shared kept = answers_.Find(JoinPath(*keys), store_.Version());
  if (!kept) return std::nullopt;
  return Answer{kOk, kept->body, kept->etag};
}

NodeAnswers::Shared TreeDatabase::CurrentAnswer(const std::vector<std::string>& keys) {
  const uint64_t version = store_.Version();
  const std::string path = JoinPath(keys);
  if (auto kept = answers_.Find(path, version)) return kept;
  NodeAnswers::Entry entry;
  const bool read = store_.Read([&](StoreConnection& db) {
    auto node = std::make_shared<const Value>(ReadNode(db, keys));
    entry.body = AnswerText(*node);
    entry.etag = ETagOf(*node);
    entry.value = std::move(node);
  });
  if (!read) return nullptr;
  return answers_.Remember(path, version, std::move(entry));
}

void TreeDatabase::NoteWritten(const std::vector<Set>& sets, const NodeAnswers::Entry* answer) {
  if (!watchingCommits_) return;
  const uint64_t undone = store_.undoneGroups();
  std::erase_if(written_, [&](const Written& node) {
    return node.undoneGroups != undone || std::any_of(sets.begin(), sets.end(), [&](const Set& set) {
             return IsPrefix(node.keys, set.keys) || IsPrefix(set.keys, node.keys);
           });
  });
  if (answer) written_.push_back({sets[0].keys, *answer, undone});
}

Answer TreeDatabase::Put(std::string_view path, std::string_view body,
                         const std::optional<std::string>& ifMatch, const Caller& caller) {
  const auto keys = ParsePath(path);
  if (!keys) return Error(kBadRequest, "bad path");
  // A stale tag is the usual loser of a race: it is answered before the body is read at all.
  Screened screened;
  if (auto settled = Screen({*keys}, ifMatch, caller, &screened)) return std::move(*settled);
  const int64_t now = clock_();
  Value written;
  std::string error;
  if (!ParseBody(body, now, 0, &written, &error)) return Error(kBadRequest, error);
  Value stored = NormaliseValue(std::move(written), &error);
  if (!error.empty()) return Error(kBadRequest, error);
  std::vector<Set> sets;
  sets.push_back({*keys, std::move(stored)});
  return Write(std::move(sets), std::move(screened), ifMatch, caller, now, true);
}

Answer TreeDatabase::Delete(std::string_view path, const std::optional<std::string>& ifMatch,
                            const Caller& caller) {
  const auto keys = ParsePath(path);
  if (!keys) return Error(kBadRequest, "bad path");
  Screened screened;
  if (auto settled = Screen({*keys}, ifMatch, caller, &screened)) return std::move(*settled);
  std::vector<Set> sets;
  sets.push_back({*keys, nullptr});
  return Write(std::move(sets), std::move(screened), ifMatch, caller, clock_(), true);
}

Answer TreeDatabase::Patch(std::string_view path, std::string_view body, const Caller& caller) {
  const auto base = ParsePath(path);
  if (!base) return Error(kBadRequest, "bad path");
  const int64_t now = clock_();
  Value written;
  std::string error;
  if (!ParseBody(body, now, 1, &written, &error)) return Error(kBadRequest, error);
  if (!written.is_object()) return Error(kBadRequest, "an update is an object of paths and values");
  if (written.size() > kMaxUpdatePaths) {
    return Error(kBadRequest, "an update names more than " + std::to_string(kMaxUpdatePaths) + " paths");
  }
  std::vector<Set> sets;
  Value echoed = Value::object();
  for (auto& [relative, value] : written.items()) {
    const auto relativeKeys = ParsePath(relative);
    if (!relativeKeys || relativeKeys->empty()) return Error(kBadRequest, "bad path \"" + relative + "\"");
    Value stored = NormaliseValue(std::move(value), &error);
    if (!error.empty()) return Error(kBadRequest, error);
    echoed[relative] = ToAnswerForm(stored);
    std::vector<std::string> keys = *base;
    keys.insert(keys.end(), relativeKeys->begin(), relativeKeys->end());
    if (keys.size() > kMaxPathKeys) {
      return Error(kBadRequest, "a path deeper than " + std::to_string(kMaxPathKeys) + " keys");
    }
    sets.push_back({std::move(keys), std::move(stored)});
  }
  std::sort(sets.begin(), sets.end(), [](const Set& a, const Set& b) { return a.keys < b.keys; });
  for (size_t i = 1; i < sets.size(); ++i) {
    if (IsPrefix(sets[i - 1].keys, sets[i].keys)) {
      return Error(kBadRequest, "the update names a path and a path inside it");
    }
  }
  std::vector<std::vector<std::string>> paths;
  for (const Set& set : sets) paths.push_back(set.keys);
  Screened screened;
  if (auto settled = Screen(paths, std::nullopt, caller, &screened)) return std::move(*settled);
  Answer answer = Write(std::move(sets), std::move(screened), std::nullopt, caller, now, false);
  if (answer.status == kOk) answer.body = echoed.dump();
  return answer;
}

std::optional<Answer> TreeDatabase::Screen(const std::vector<std::vector<std::string>>& paths,
                                           const std::optional<std::string>& ifMatch, const Caller& caller,
                                           Screened* screened) {
  // Every written path must lie under some row of the rules; the rows' judgements wait for the
  // values inside the writer's transaction.
  screened->rules.assign(paths.size(), {});
  if (!caller.admin) {
    for (size_t i = 0; i < paths.size(); ++i) {
      screened->rules[i] = RulesAbove(paths[i]);
      // The root holds every account: a player never replaces it whole.
      if (screened->rules[i].empty() && (paths[i].empty() || !RowsMayLieBelow(paths[i]))) {
        return WriteRefused(caller, screened->rules[i]);
      }
    }
  }
  // A node the writer may not read answers no tag and no value: its write is judged by the rules
  // first, and only a write they allow learns that its tag was stale.
  screened->readable = caller.admin || ReadAllowed(paths[0], caller);
  // A stale tag shows on the last commit already: answer it from a reader and spare the writer.
  // (Every tag a client holds comes from a commit, so a match there still goes to the writer.)
  if (!ifMatch || !screened->readable) return std::nullopt;
  return StaleTag(paths[0], *ifMatch, &screened->current);
}

std::optional<Answer> TreeDatabase::StaleTag(const std::vector<std::string>& keys, const std::string& ifMatch,
                                             NodeAnswers::Shared* current) {
  *current = CurrentAnswer(keys);
  if (!*current) return Error(kUnavailable, "the store could not be read");
  if (ETagMatches(ifMatch, (*current)->etag)) return std::nullopt;
  return Answer{kPreconditionFailed, (*current)->body, (*current)->etag};
}

Answer TreeDatabase::Write(std::vector<Set> sets, Screened screened, const std::optional<std::string>& ifMatch,
                           const Caller& caller, int64_t nowMs, bool answerNode) {
  const std::vector<std::vector<RuleNode>>& rules = screened.rules;
  const bool readable = screened.readable;
  // A node whose rule looks at it alone is judged before the writer, against the value the tag
  // names: on the writer, the tag still holding means the node still is that value, and the
  // verdict stands.
  std::optional<bool> judgedAhead;
  const auto& lastCommitted = screened.current;
  if (lastCommitted && lastCommitted->value && sets.size() == 1 && rules[0].size() == 1 &&
      rules[0][0].depth == sets[0].keys.size() && RuleJudgesItsNodeAlone(rules[0][0].kind)) {
    judgedAhead = RuleAllows(rules[0][0], sets[0].keys, *lastCommitted->value, sets[0].value, WriteFacts{caller.uid, nowMs, {}});
  }
  // The node's answer once written, and its text as stored, made here rather than on the writer.
  NodeAnswers::Entry nodeAnswer;
  std::string storedText;
  if (answerNode) {
    storedText = sets[0].value.dump();
    nodeAnswer = {AnswerText(sets[0].value), ETagOfText(storedText)};
  }
  const std::string& newEtag = nodeAnswer.etag;
  TreeStore::Touched touched;
  for (const Set& set : sets) touched.push_back(JoinPath(set.keys));
  Answer answer;
  WriterCache::Shared stale;
  // What the writer lets go of is freed here, once the writer has gone on to others.
  std::vector<WriterCache::Shared> dropped;
  std::optional<NodeTurns::Turn> turn;
  if (ifMatch && readable) {
    bool waited = false;
    turn.emplace(turns_.Take(touched[0], &waited));
    if (waited) {
      // The node may have changed meanwhile. If its tag still holds, it is still the value that
      // was judged ahead.
      NodeAnswers::Shared current;
      if (auto settled = StaleTag(sets[0].keys, *ifMatch, &current)) return std::move(*settled);
    }
  }
  const bool committed = store_.Write([&](StoreConnection& db) {
    answer = Answer{};
    cache_.Validate(db, store_.undoneGroups(), store_.groupUnderWay());
    // Rule nodes and written nodes as they were; the values live in the cache or in an ancestor.
    std::map<std::vector<std::string>, const Value*> before;
    auto valueBefore = [&](const std::vector<std::string>& keys) -> const Value& {
      static const Value kAbsent;
      // The shallowest node known at or above keys holds it: a few lookups, not a scan of all.
      std::vector<std::string> known;
      for (size_t depth = 0; depth <= keys.size(); ++depth) {
        if (depth > 0) known.push_back(keys[depth - 1]);
        const auto found = before.find(known);
        if (found == before.end()) continue;
        if (depth == keys.size()) return *found->second;
        const Value* inside = FindChild(*found->second, keys, depth);
        return *before.emplace(keys, inside ? inside : &kAbsent).first->second;
      }
      const std::string path = JoinPath(keys);
      WriterCache::Node* cached = cache_.Find(path);
      if (cached == nullptr) cached = &cache_.Remember(path, std::make_shared<const Value>(ReadNode(db, keys)));
      return *before.emplace(keys, cached->value.get()).first->second;
    };

    // Whether the node still has the tag the writer holds; false leaves the 412 in answer.
    auto tagHolds = [&] {
      const Value& current = valueBefore(sets[0].keys);
      WriterCache::Node* cached = cache_.Find(JoinPath(sets[0].keys));
      const std::string etag = cached && !cached->etag.empty() ? cached->etag : ETagOf(current);
      if (cached) cached->etag = etag;
      if (ETagMatches(*ifMatch, etag)) return true;
      answer = {kPreconditionFailed, "", readable ? etag : ""};
      // Its text is made outside the writer.
      if (readable) stale = cached ? cached->value : std::make_shared<const Value>(current);
      return false;
    };
    if (ifMatch && readable && !tagHolds()) return TreeStore::JobResult::UNDO;
    if (!caller.admin) {
      // Read the shallowest nodes first so that the deeper ones come out of them.
      std::vector<std::vector<std::string>> wanted;
      for (size_t i = 0; i < sets.size(); ++i) {
        for (const RuleNode& rule : rules[i]) {
          if (RuleNeedsValues(rule.kind)) wanted.push_back(Head(sets[i].keys, rule.depth));
        }
        wanted.push_back(sets[i].keys);
      }
      std::stable_sort(wanted.begin(), wanted.end(),
                       [](const auto& a, const auto& b) { return a.size() < b.size(); });
      for (const auto& keys : wanted) valueBefore(keys);
    }

    for (const Set& set : sets) {
      if (caller.admin) {
        WriteNode(db, set.keys, set.value);
      } else {
        RewriteNode(db, set.keys, *before.at(set.keys), set.value, &set == &sets.front() && answerNode ? &storedText : nullptr);
      }
    }

    if (!caller.admin) {
      // Many paths of one update share their rows: each row's node is read and judged once.
      std::map<std::vector<std::string>, Value> after;
      WriteFacts facts{caller.uid, nowMs, [&](const std::vector<std::string>& keys) {
                         auto found = after.find(keys);
                         if (found == after.end()) found = after.emplace(keys, ReadNode(db, keys)).first;
                         return found->second;
                       }};
      std::map<std::pair<std::vector<std::string>, RuleKind>, bool> judged;
      for (size_t i = 0; i < sets.size(); ++i) {
        const Value& old = *before.at(sets[i].keys);
        std::vector<RuleNode> refusing = rules[i];
        bool allowed = false;
        if (rules[i].empty()) {
          allowed = AllowedLeafByLeaf(sets[i].keys, old, sets[i].value, facts, &refusing);
        }
        for (const RuleNode& rule : rules[i]) {
          auto nodeKeys = Head(sets[i].keys, rule.depth);
          auto verdict = judged.find({nodeKeys, rule.kind});
          if (verdict == judged.end()) {
            bool allows = false;
            if (!RuleNeedsValues(rule.kind)) {
              allows = RuleAllows(rule, nodeKeys, Value(), Value(), facts);
            } else if (nodeKeys.size() == sets[i].keys.size()) {
              // Judged ahead only where the tag held, so the node is the value judged.
              allows = judgedAhead ? *judgedAhead : RuleAllows(rule, nodeKeys, old, sets[i].value, facts);
            } else {
              allows = RuleAllows(rule, nodeKeys, *before.at(nodeKeys), facts.readAfter(nodeKeys), facts);
            }
            verdict = judged.emplace(std::make_pair(std::move(nodeKeys), rule.kind), allows).first;
          }
          allowed = verdict->second;
          if (allowed) break;
        }
        if (!allowed) {
          answer = WriteRefused(caller, refusing);
          return TreeStore::JobResult::UNDO;
        }
      }
    }
    if (ifMatch && !readable && !tagHolds()) return TreeStore::JobResult::UNDO;
    for (const Set& set : sets) cache_.Forget(set.keys, &dropped);
    // The values are not needed here any more: the answer was made of them before.
    std::vector<WriterCache::Shared> written;
    for (Set& set : sets) written.push_back(std::make_shared<const Value>(std::move(set.value)));
    if (answerNode) nodeAnswer.value = written.front();
    NoteWritten(sets, answerNode ? &nodeAnswer : nullptr);
    for (size_t i = 0; i < sets.size(); ++i) cache_.Remember(JoinPath(sets[i].keys), written[i], answerNode ? newEtag : "");
    return TreeStore::JobResult::KEEP;
  }, touched);
  turn.reset();  // the next write of the node may go
  std::vector<NodeAnswers::Shared> freed;
  {
    std::lock_guard lock(releasedMutex_);
    freed.swap(released_);
  }
  if (!committed) return StoreFailed();
  if (answer.status == kPreconditionFailed && readable) answer.body = AnswerText(*stale);
  if (answer.status == kOk && answerNode) {
    answer.body = std::move(nodeAnswer.body);
    answer.etag = std::move(nodeAnswer.etag);
  }
  return answer;
}

}  // namespace cloud
