#pragma once
#include <filesystem>
#include <string>

#include "platform/ad_network.h"

namespace platform {

// The advertisement ids of this release and how the network behaves: "advertisements" in the
// game's settings. What is missing or malformed keeps its default, with a log line.
struct AdvertisingSettings {
  std::string applicationId = std::string(AdNetwork::kAccountPrefix) + "8049512694803162~5926847143";
  std::string interstitialUnitId = std::string(AdNetwork::kAccountPrefix) + "8049512694803162/6184930251";
  std::string rewardedVideoUnitId = std::string(AdNetwork::kAccountPrefix) + "8049512694803162/9038415526";
  AdNetworkOptions network;
};

AdvertisingSettings ReadAdvertisingSettings(const std::filesystem::path& assetsFolder);

}  // namespace platform
