#include "profile/user_manager.h"

#include <algorithm>

namespace lumevard {

// The remote settings arrive with the cloud; until then the defaults stand.
void UserManager::GetSettings() {}

void UserManager::AddLevelOpenPoint() {
  currentAdPoints += adsLevelOpenFactor;
  if (currentAdPoints >= adsCap) adsWillShow = true;
}

void UserManager::AddRestartPoint() {
  currentAdPoints += adsRestartFactor;
  adsWillShow = currentAdPoints >= adsCap;
}

void UserManager::AddLevelCompletePoint() {
  currentAdPoints += adsLevelCompleteFactor;
  adsWillShow = currentAdPoints >= adsCap;
}

void UserManager::AdShowed() {
  currentAdPoints = 0;
  adsWillShow = false;
}

int UserManager::StartLevelSave() {
  levelSaved = false;
  return ++saveGeneration_;
}

void UserManager::LevelSaveAnswered(int generation) {
  savedGeneration_ = std::max(savedGeneration_, std::min(generation, saveGeneration_));
  levelSaved = savedGeneration_ == saveGeneration_;
}

}  // namespace lumevard
