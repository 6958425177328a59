/*
 * Works out a week's new node from its old one and an offer, touching nothing else, so a
 * transaction can run it repeatedly.
 */
#include "profile/weekly_board.h"

namespace lumevard {

using platform::CloudValue;

std::optional<CloudValue> UpdatedWeeklyNode(const CloudValue& node, const BoardOffer& offer,
                                            const std::string& rewardId) {
  const CloudValue* board = node.is_object() ? platform::FindMember(node, "s") : nullptr;
  const CloudValue* leader = node.is_object() ? platform::FindMember(node, "w") : nullptr;
  const bool hadList = board != nullptr && board->is_array();
  bool writeLeader = !hadList;
  if (leader != nullptr && leader->is_object()) {
    const CloudValue* leaderTime = platform::FindMember(*leader, "t");
    // With a leader at 52000, an offer of 51000 takes the lead and one of 52000 does not.
    if (leaderTime != nullptr && leaderTime->is_number() && leaderTime->get<double>() > static_cast<double>(offer.value))
      writeLeader = true;
  }
  std::optional<CloudValue> list = UpdatedBoard(hadList ? *board : CloudValue(), offer);
  // Leaving here, before `updated` exists, keeps list and leader in step.
  if (!list) return std::nullopt;

  CloudValue updated = node.is_object() ? node : CloudValue::object();
  updated["s"] = std::move(*list);
  if (writeLeader) updated["w"] = CloudValue{{"id", offer.id}, {"n", offer.name}, {"t", offer.value}, {"r", rewardId}};
  return updated;
}

}  // namespace lumevard
