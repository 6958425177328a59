#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/access_rules.h"
#include "cloud/node_answers.h"
#include "cloud/node_turns.h"
#include "cloud/query.h"
#include "cloud/tree_store.h"
#include "cloud/writer_cache.h"

namespace cloud {

// One answer of the tree protocol: a status, a JSON body and, for node reads and writes, the
// node's ETag.
struct Answer {
  int status = 200;
  std::string body;
  std::string etag;
};

// The tree protocol on top of the store: reads, queries, sets, conditional sets, multi-path
// updates and deletes, each checked against the access rules. Paths are "a/b" (no ".json").
class TreeDatabase {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since 1970-01-01 UTC

  TreeDatabase(TreeStore& store, Clock clock);
  ~TreeDatabase();
  TreeDatabase(const TreeDatabase&) = delete;
  TreeDatabase& operator=(const TreeDatabase&) = delete;

  Answer Get(std::string_view path, const std::optional<Query>& query, const Caller& caller);
  // The answer of a whole-node read when memory holds it for the last commit and the caller
  // may read the node; nullopt when Get must read the store (or refuse).
  std::optional<Answer> KeptAnswer(std::string_view path, const Caller& caller);
  Answer Put(std::string_view path, std::string_view body, const std::optional<std::string>& ifMatch,
             const Caller& caller);
  Answer Patch(std::string_view path, std::string_view body, const Caller& caller);
  Answer Delete(std::string_view path, const std::optional<std::string>& ifMatch, const Caller& caller);

  int64_t Now() const { return clock_(); }

 private:
  struct Set {
    std::vector<std::string> keys;
    Value value;  // stored form
  };
  // What a write learns of its nodes before its value is read.
  struct Screened {
    std::vector<std::vector<RuleNode>> rules;   // the rows above each written path
    bool readable = false;                      // whether the caller may read the first node
    NodeAnswers::Shared current;  // the first node as last committed, for its tag
  };
  // The answer of a write its paths or its tag alone settle (a refusal by place, a stale tag);
  // nullopt when it goes on to its value, with *screened filled in.
  std::optional<Answer> Screen(const std::vector<std::vector<std::string>>& paths,
                               const std::optional<std::string>& ifMatch, const Caller& caller,
                               Screened* screened);
  // The 412 answer when the tag is not the node's as last committed; *current: the node's answer.
  std::optional<Answer> StaleTag(const std::vector<std::string>& keys, const std::string& ifMatch,
                                 NodeAnswers::Shared* current);
  Answer Write(std::vector<Set> sets, Screened screened, const std::optional<std::string>& ifMatch,
               const Caller& caller, int64_t nowMs, bool answerNode);

  // A node's answer as its last committed version, read once; null when the store could not be
  // read.
  NodeAnswers::Shared CurrentAnswer(const std::vector<std::string>& keys);
  // On the writer, as a job is kept: the answer of the node it wrote whole, if any, for the
  // group's commit to keep; what it wrote in or around nodes of earlier jobs voids theirs.
  void NoteWritten(const std::vector<Set>& sets, const NodeAnswers::Entry* answer);

  TreeStore& store_;
  Clock clock_;
  NodeAnswers answers_;
  NodeTurns turns_;
  bool watchingCommits_ = false;
  WriterCache cache_;  // the writer's alone
  struct Written {
    std::vector<std::string> keys;
    NodeAnswers::Entry entry;
    uint64_t undoneGroups;  // the store's count when it was written: a group undone since voids it
  };
  std::vector<Written> written_;  // the writer's alone: its group's nodes written whole
  // Answers the writer let go of, freed by the writes' own threads once the writer is theirs no more.
  std::mutex releasedMutex_;
  std::vector<NodeAnswers::Shared> released_;
};

// The text of an error answer: {"error": message}.
std::string ErrorBody(std::string_view message);

}  // namespace cloud
