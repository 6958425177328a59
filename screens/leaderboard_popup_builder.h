#pragma once

namespace engine {
class Object;
}

namespace lumevard {

class LevelManager;

// The level card's leaderboard button, the level leaderboard popup and the three popups shown
// instead of it (a guest in soft or challenge play, a signed-in player in soft play), all hidden
// under the level screen.
void BuildLevelLeaderboard(engine::Object& screen, engine::Object& card, LevelManager& levels);
// The weekly leaderboard popup, hidden under the weekly screen: this week's best times, or last
// week's winner.
void BuildWeeklyLeaderboard(engine::Object& screen, LevelManager& levels);

}  // namespace lumevard
