#pragma once
#include <optional>
#include <string>

#include "platform/cloud/cloud_value.h"
#include "profile/leaderboard_board.h"

namespace lumevard {

// The week's node Weekly/Leaderboards/<weekId> after a result: "s" the week's time board as a
// level's is kept, "w" its leader with the prize theme `rewardId`. None when nothing changes: the
// board refuses the offer, and then the leader stays too.
//
// The leader is written when "s" held no list yet (the week's first result, or a board that was
// no list) or when the offer is strictly faster than the leader's time: of equal times the earlier
// leader stays. A node with a list but no leader keeps having none.
std::optional<platform::CloudValue> UpdatedWeeklyNode(const platform::CloudValue& node, const BoardOffer& offer,
                                                      const std::string& rewardId);

}  // namespace lumevard
