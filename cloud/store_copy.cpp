/*
 * Copies the whole content of one store into an empty one and proves the result by reading it
 * back. Both sides are loaded into memory as sorted Contents, so that stores which return rows in
 * different orders can be compared item by item. MigrateDataFolder gathers the secrets from files,
 * opens both stores and hands them to CopyStore, which does all its writing in a single job.
 * Failures come back as nullopt with the reason in *error.
 */
#include "cloud/store_copy.h"

#include <algorithm>
#include <tuple>

#include "cloud/postgres_connection.h"
#include "cloud/postgres_store.h"
#include "cloud/secret_file.h"
#include "cloud/service.h"

namespace cloud {
namespace {

// Leaves go to the store in batches, so that no single statement grows with the tree.
constexpr size_t kLeavesPerBatch = 4096;

// Everything a store holds but its secrets, in one order whatever the store.
struct Contents {
  std::vector<LeafRow> leaves;
  std::vector<AccountRow> accounts;
  std::vector<std::pair<std::string, std::string>> tokens;
};

Contents ReadContents(StoreConnection& db) {
  Contents contents;
  // The path is a view into the current row, so it is copied before the scan moves on.
  db.ScanLeaves("", [&](std::string_view path, Value leaf) { contents.leaves.push_back({std::string(path), std::move(leaf)}); });
  contents.accounts = db.AllAccounts();
  contents.tokens = db.AllRefreshTokens();
  // Scans promise no order: the embedded store, for one, gives all its leaf rows before the nodes
  // kept whole. Sorting here by bytes also keeps a database's own text ordering out of the
  // comparison.
  std::sort(contents.leaves.begin(), contents.leaves.end(),
            [](const LeafRow& a, const LeafRow& b) { return a.path < b.path; });
  auto fields = [](const AccountRow& a) {
    return std::tie(a.uid, a.provider, a.email, a.displayName, a.salt, a.hash, a.iterations);
  };
  std::sort(contents.accounts.begin(), contents.accounts.end(),
            [&](const AccountRow& a, const AccountRow& b) { return fields(a) < fields(b); });
  std::sort(contents.tokens.begin(), contents.tokens.end());
  return contents;
}

bool SameAccount(const AccountRow& a, const AccountRow& b) {
  return a.uid == b.uid && a.provider == b.provider && a.email == b.email && a.displayName == b.displayName &&
         a.salt == b.salt && a.hash == b.hash && a.iterations == b.iterations;
}

// What differs first between the original and the copy; empty when nothing does.
std::string FirstDifference(const Contents& original, const Contents& copy) {
  // Goes to the longer length, so a surplus on either side is noticed. Rows are paired by
  // position: with a, b, c against a, c, the second pair is b and c, and the report says that b
  // differs, not that it is lacking.
  for (size_t i = 0; i < std::max(original.leaves.size(), copy.leaves.size()); ++i) {
    if (i >= original.leaves.size()) return "the copy holds a leaf more at " + copy.leaves[i].path;
    if (i >= copy.leaves.size()) return "the copy lacks the leaf at " + original.leaves[i].path;
    const LeafRow& a = original.leaves[i];
    const LeafRow& b = copy.leaves[i];
    // A number must come back as the very same kind and value.
    if (a.path != b.path || a.value != b.value || a.value.type() != b.value.type()) {
      return "the leaf at " + a.path + " differs in the copy";
    }
  }
  // The sizes are compared first because this form of std::equal reads as many accounts from the
  // copy as the original has.
  if (original.accounts.size() != copy.accounts.size() ||
      !std::equal(original.accounts.begin(), original.accounts.end(), copy.accounts.begin(), SameAccount)) {
    return "the accounts differ in the copy";
  }
  if (original.tokens != copy.tokens) return "the refresh tokens differ in the copy";
  return "";
}

}  // namespace

std::optional<std::string> CopyStore(TreeStore& from, TreeStore& to,
                                     const std::vector<std::pair<std::string, std::string>>& secrets,
                                     std::string* error) {
  Contents original;
  if (!from.Read([&](StoreConnection& db) { original = ReadContents(db); })) {
    *error = "the original store could not be read";
    return std::nullopt;
  }
  // Carries the reason out of the job when it chooses UNDO; it is looked at after Write returns.
  std::string refusal;
  const bool written = to.Write([&](StoreConnection& db) {
    // Looked up inside the write job, whose transaction holds off other writers, so the store
    // cannot fill up between this check and the copying.
    const Contents there = ReadContents(db);
    if (!there.leaves.empty() || !there.accounts.empty() || !there.tokens.empty()) {
      refusal = "the database holds a store already; migrate copies into an empty one only";
      return TreeStore::JobResult::UNDO;
    }
    for (const auto& [name, value] : secrets) {
      // KeepSecret returns the value already there if one exists. An equal one passes; a different
      // one undoes the job.
      if (db.KeepSecret(name, value) != value) {
        refusal = "the database keeps another secret " + name + " already (a service ran over it); "
                  "migrate copies into a fresh one only";
        return TreeStore::JobResult::UNDO;
      }
    }
    // With 10000 leaves the batches cover 0 to 4095, 4096 to 8191 and 8192 to 9999. With none the
    // loop does not run.
    for (size_t start = 0; start < original.leaves.size(); start += kLeavesPerBatch) {
      LeafChanges batch;
      const size_t end = std::min(original.leaves.size(), start + kLeavesPerBatch);
      for (size_t i = start; i < end; ++i) {
        const LeafRow& row = original.leaves[i];
        // Only a node kept whole is read back as an object; it must be written as JSON text in one
        // row, since a plain leaf row never holds an object.
        if (row.value.is_object()) {
          batch.setWholeNodes.push_back(WholeNodeRowOf(row.path, row.value));
        } else {
          batch.setLeaves.push_back(row);
        }
      }
      db.ChangeLeaves(batch);
    }
    for (const AccountRow& account : original.accounts) db.AddAccount(account);
    for (const auto& [hash, uid] : original.tokens) db.AddRefreshToken(hash, uid);
    return TreeStore::JobResult::KEEP;
  }, {""});
  if (!written) {
    *error = "the copy could not be written; nothing was copied";
    return std::nullopt;
  }
  if (!refusal.empty()) {
    *error = refusal;
    return std::nullopt;
  }
  // The write is finished by now, so a failure from here on reports a problem but does not take
  // the copy back.
  Contents copy;
  if (!to.Read([&](StoreConnection& db) { copy = ReadContents(db); })) {
    *error = "the copy was written but could not be read back to check it";
    return std::nullopt;
  }
  if (const std::string difference = FirstDifference(original, copy); !difference.empty()) {
    *error = "the copy was written but does not match: " + difference;
    return std::nullopt;
  }
  return "copied " + std::to_string(original.leaves.size()) + " leaves, " + std::to_string(original.accounts.size()) +
         " accounts, " + std::to_string(original.tokens.size()) + " refresh tokens and " +
         std::to_string(secrets.size()) + " secrets; the copy matches the original";
}

std::optional<std::string> MigrateDataFolder(const std::filesystem::path& from, const std::string& to,
                                             TreeStore::Log log, std::string* error) {
  // Refuses a wrong folder before either store is opened.
  if (!std::filesystem::exists(from / Service::kStoreFile)) {
    *error = "no store " + std::string(Service::kStoreFile) + " in " + from.string();
    return std::nullopt;
  }
  std::vector<std::pair<std::string, std::string>> secrets;
  // Secrets come from the files because a StoreConnection cannot look one up without also offering
  // a value to keep. A missing file is passed over, but one that cannot be read ends the
  // migration.
  for (const char* name : {Service::kSecretFile, Service::kAdminSecretFile}) {
    if (!std::filesystem::exists(from / name)) continue;  // the service makes it at its first start
    const auto secret = ReadSecret(from / name, error);
    if (!secret) return std::nullopt;
    secrets.emplace_back(name, *secret);
  }
  auto original = OpenStore(from, error);
  if (!original) return std::nullopt;
  auto copy = OpenPostgresStore(to, std::move(log), error);
  if (!copy) return std::nullopt;
  const auto copied = CopyStore(*original, *copy, secrets, error);
  if (!copied) return std::nullopt;
  return *copied + "; copied to " + PrintableAddress(to);
}

}  // namespace cloud
