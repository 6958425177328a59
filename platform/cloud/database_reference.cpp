/*
 * Builds queries and node references as small values and turns them into jobs for the cloud
 * client. A fault found while building, such as a bad path or a second order, is kept in the
 * object and answered only when a request is made, so chained calls need no checks in between. A
 * job owns copies of what it needs and one shared AnswerOnce; it sends, checks the response and
 * delivers a single answer. A transaction is one job too, with its retries inside it.
 */
#include "platform/cloud/database_reference.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

#include "platform/cloud/cloud_client.h"

namespace platform {
namespace {

// Counts the first run as well: a conflict on run 25 ends the transaction without another pause.
constexpr int kMaxTransactionRuns = 25;

// Any failure seen while the client is stopping is reported as cancelled and its own error text is
// dropped, so callers can tell a shutdown from a request that went wrong.
template <class Answer>
void DeliverFailure(const CloudClient& client, AnswerOnce<Answer>& once, const std::string& error) {
  once.Deliver(FailedAnswer<Answer>(client.stopping() ? "the cloud client stopped" : error,
                                    client.stopping() ? CloudOutcome::CANCELLED : CloudOutcome::FAILED));
}

// A request that cannot be made (a bad path or query) still answers, like any other, later.
template <class Answer>
void AnswerFault(const std::string& fault, std::function<void(const Answer&)> then) {
  AnswerOnce<Answer>(std::move(then)).Deliver(FailedAnswer<Answer>(fault));
}

// The value of an answer, with the children of plain reads in key order.
std::optional<CloudValue> AnswerValue(const CloudResponse& response, bool keepTopOrder, std::string* error) {
  auto value = ParseCloudBody(response.body, error);
  if (!value) return std::nullopt;
  // In an ordered query the sequence of the top children is itself the result, so only what lies
  // inside each child is sorted.
  if (keepTopOrder && value->is_object()) {
    for (auto& item : value->items()) SortChildrenByKey(item.value());
  } else {
    SortChildrenByKey(*value);
  }
  return value;
}

}  // namespace

Query::Query(std::shared_ptr<CloudClient> client, CloudKeys keys, std::string fault)
    : client_(std::move(client)), keys_(std::move(keys)), fault_(std::move(fault)) {}

// Works on a copy, so the query it is called on stays usable. A second order, even the same one
// again, does not fail here: it sets the fault that the read later answers with.
Query Query::OrderByChild(std::string_view childKey) const {
  Query q = *this;
  if (q.params_.orderByKey || q.params_.orderByChild) q.fault_ = "a query has one order";
  q.params_.orderByChild = std::string(childKey);
  return q;
}

Query Query::OrderByKey() const {
  Query q = *this;
  if (q.params_.orderByKey || q.params_.orderByChild) q.fault_ = "a query has one order";
  q.params_.orderByKey = true;
  return q;
}

// Only stores the bound, and a second call replaces the first; whether the parameters make a valid
// query is settled by QueryString when the read is made.
Query Query::StartAt(CloudValue bound) const {
  Query q = *this;
  q.params_.startAt = std::move(bound);
  return q;
}

Query Query::EndAt(CloudValue bound) const {
  Query q = *this;
  q.params_.endAt = std::move(bound);
  return q;
}

Query Query::LimitToFirst(int count) const {
  Query q = *this;
  q.params_.limitToFirst = count;
  return q;
}

Query Query::LimitToLast(int count) const {
  Query q = *this;
  q.params_.limitToLast = count;
  return q;
}

void Query::GetValueAsync(ReadCallback then) const {
  std::string fault = fault_;
  // An earlier fault skips QueryString and so keeps its own message; either way a missing query
  // means that the fault says why.
  const auto query = fault.empty() ? QueryString(params_, &fault) : std::nullopt;
  if (!query) return AnswerFault<SnapshotAnswer>(fault, std::move(then));
  const std::string target = CloudNodeTarget(keys_) + (query->empty() ? "" : "?" + *query);
  // With no query text this is a plain read, whose children AnswerValue sorts by key at the top
  // too.
  const bool ordered = !query->empty();
  auto once = std::make_shared<AnswerOnce<SnapshotAnswer>>(std::move(then));
  // The job captures no pointer to this query, which may be a temporary that is gone before the
  // worker gets to it.
  client_->Enqueue([once, target, ordered, key = keys_.empty() ? "" : keys_.back()](CloudClient& client) {
    const CloudResponse response = client.SendAsPlayer({"GET", target});
    if (const auto failure = CloudFailure(response)) return DeliverFailure(client, *once, *failure);
    std::string error;
    auto value = AnswerValue(response, ordered, &error);
    if (!value) return DeliverFailure(client, *once, error);
    SnapshotAnswer answer;
    answer.outcome = CloudOutcome::COMPLETED;
    answer.snapshot = DataSnapshot(key, std::move(*value));
    once->Deliver(std::move(answer));
  });
}

DatabaseReference::DatabaseReference(std::shared_ptr<CloudClient> client, std::string_view path)
    : Query(std::move(client), {}, "") {
  // A bad path leaves the keys empty, which alone would mean the root; the fault is what stops a
  // request from going there.
  if (auto keys = ParseCloudPath(path, &fault_)) keys_ = std::move(*keys);
}

DatabaseReference::DatabaseReference(std::shared_ptr<CloudClient> client, CloudKeys keys, std::string fault)
    : Query(std::move(client), std::move(keys), std::move(fault)) {}

// Appends the parsed keys to this node's, so "7/m" below Levels gives Levels/7/m. The fault starts
// as the parent's, so a child of a bad reference is not mistaken for a good one.
DatabaseReference DatabaseReference::Child(std::string_view path) const {
  std::string fault = fault_;
  CloudKeys keys = keys_;
  if (auto relative = ParseCloudPath(path, &fault))
    keys.insert(keys.end(), relative->begin(), relative->end());
  return DatabaseReference(client_, std::move(keys), std::move(fault));
}

// The fault goes along: dropping the last key does not mend a reference that was built from a bad
// path.
DatabaseReference DatabaseReference::Parent() const {
  CloudKeys keys = keys_;
  if (!keys.empty()) keys.pop_back();
  return DatabaseReference(client_, std::move(keys), fault_);
}

DatabaseReference DatabaseReference::Root() const { return DatabaseReference(client_, CloudKeys{}, fault_); }

void DatabaseReference::SetValueAsync(CloudValue value, WriteCallback then) const {
  Write("PUT", value.dump(), std::move(then));
}

void DatabaseReference::UpdateChildrenAsync(const CloudValue& updates, WriteCallback then) const {
  if (!updates.is_object())
    return AnswerFault<CloudAnswer>("an update is an object of paths and values", std::move(then));
  // The body is rebuilt with parsed and rejoined paths, so "Levels/7/m" and "/Levels/7/m" become
  // the same key, and if both are listed the one visited later wins. All paths are checked before
  // anything is queued: one bad path means that nothing is sent.
  CloudValue body = CloudValue::object();
  for (const auto& [path, value] : updates.items()) {
    std::string fault;
    const auto keys = ParseCloudPath(path, &fault);
    // A path without keys would name this node itself, not something below it.
    if (!keys || keys->empty())
      return AnswerFault<CloudAnswer>(keys ? "an update path is empty" : fault, std::move(then));
    body[JoinCloudPath(*keys)] = value;
  }
  Write("PATCH", body.dump(), std::move(then));
}

void DatabaseReference::RemoveValueAsync(WriteCallback then) const { Write("DELETE", "", std::move(then)); }

// The common end of set, update and remove. The value is already text here, so the caller may
// change its own copy while the request waits; the answer carries only the outcome, not what was
// stored.
void DatabaseReference::Write(std::string method, std::string body, WriteCallback then) const {
  if (!fault_.empty()) return AnswerFault<CloudAnswer>(fault_, std::move(then));
  auto once = std::make_shared<AnswerOnce<CloudAnswer>>(std::move(then));
  client_->Enqueue([once, request = CloudRequest{std::move(method), CloudNodeTarget(keys_), std::move(body)}](
                       CloudClient& client) {
    const CloudResponse response = client.SendAsPlayer(request);
    if (const auto failure = CloudFailure(response)) return DeliverFailure(client, *once, *failure);
    CloudAnswer answer;
    answer.outcome = CloudOutcome::COMPLETED;
    once->Deliver(std::move(answer));
  });
}

namespace {
// Players who retry in step keep colliding on a busy node; a short random pause, growing with the
// runs, lets one through at a time instead of one of them losing every run.
void PauseBeforeRetry(int run) {
  // One generator per thread needs no lock, and the random seed keeps different players from
  // drawing the same pauses.
  thread_local std::minstd_rand jitter{std::random_device{}()};
  // Run 1 waits up to 2 ms, run 5 up to 10 ms, and run 10 and later up to 20 ms. The 24 pauses a
  // transaction can take ask for at most 390 ms in all, during which the worker is held.
  const int mostMicroseconds = std::min(run, 10) * 2000;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, mostMicroseconds)(jitter)));
}
}  // namespace

// Reads the node once, then loops: run the body on a copy, write with the ETag of the value it
// saw, and on a conflict go round again with the value that came back. The loop has no end
// condition of its own; each way out is a return that delivers the answer.
void DatabaseReference::RunTransaction(TransactionBody body, TransactionCallback then) const {
  if (!fault_.empty()) return AnswerFault<TransactionAnswer>(fault_, std::move(then));
  auto once = std::make_shared<AnswerOnce<TransactionAnswer>>(std::move(then));
  client_->Enqueue([once, body = std::move(body), target = CloudNodeTarget(keys_), key = key()](CloudClient& client) {
    CloudResponse response = client.SendAsPlayer({"GET", target});
    for (int run = 1;; ++run) {
      if (const auto failure = CloudFailure(response)) return DeliverFailure(client, *once, *failure);
      std::string error;
      auto current = AnswerValue(response, false, &error);
      if (!current) return DeliverFailure(client, *once, error);
      // The ETag is what makes the write conditional; without one a change by somebody else could
      // be overwritten unnoticed.
      if (response.etag.empty()) return DeliverFailure(client, *once, "the cloud gave the node no ETag");
      // The body changes a copy, so the value as it was read is still there for the answer if the
      // body aborts.
      MutableData data(key, *current);
      std::optional<TransactionResult> result;
      // An exception from the body becomes a failed answer, and nothing from this run has been
      // written yet.
      try {
        result = body(data);
      } catch (const std::exception& e) {
        return DeliverFailure(client, *once, std::string("the transaction failed: ") + e.what());
      }
      TransactionAnswer answer;
      answer.outcome = CloudOutcome::COMPLETED;
      // An abort is a completed answer with committed left false, not a failure, so callers must
      // look at both.
      if (!result->isSuccess()) {
        answer.snapshot = DataSnapshot(key, std::move(*current));
        return once->Deliver(std::move(answer));
      }
      const std::string etag = response.etag;
      response = client.SendAsPlayer({"PUT", target, data.root().dump(), etag});
      // Status 412, Precondition Failed, means that the node no longer has the ETag sent, so this
      // run's write was not made.
      if (response.status == 412) {
        if (run == kMaxTransactionRuns)
          return DeliverFailure(client, *once, "the node kept changing; the transaction gave up");
        PauseBeforeRetry(run);
        // Without this the check at the top of the loop would take the conflict for a failure. The
        // response's ETag goes with the newer value, so no second GET is needed.
        response.status = 200;  // the answer holds the newer value: run the body on it
        continue;
      }
      if (const auto failure = CloudFailure(response)) return DeliverFailure(client, *once, *failure);
      // The snapshot comes from the body of the write's response, not from the data that was sent.
      auto stored = AnswerValue(response, false, &error);
      if (!stored) return DeliverFailure(client, *once, error);
      answer.committed = true;
      answer.snapshot = DataSnapshot(key, std::move(*stored));
      return once->Deliver(std::move(answer));
    }
  });
}

}  // namespace platform
