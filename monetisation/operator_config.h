#pragma once
// The operator's account configuration: the ad mediation SDK key, the three
// ad unit identifiers and the social SDK's app identifier, read from a JSON
// file at start (never compiled in), plus how the local ad network behaves.
// The values are secrets: no log line, report or error message shows them;
// an error names the field and the form it must have.
//
//   {"sdkKey": "<86 letters, digits, - or _>",
//    "interstitialAdUnitId": "<16 lowercase hex>", "rewardedAdUnitId": "...",
//    "bannerAdUnitId": "...", "socialAppId": "<15 decimal digits>",
//    "startInterstitialLevel": 0,
//    "localAdNetwork": {"initSeconds": 0.5, "loadSeconds": 1.5, "fillRate": 1.0,
//                       "interstitialSeconds": 5, "rewardedSeconds": 15, "seed": 1,
//                       "loadFailures": [204, 204], "displayFailures": []}}
#include <string>

#include "platform/ads/local_ad_network.h"

namespace swarmfall {

struct OperatorConfig {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string socialAppId;
  int startInterstitialLevel = 0;  ///< interstitials from this saved level index on, >= 0
  platform::LocalAdNetwork::Config localAdNetwork;

  // Reads and checks the file; on failure `error` is one line naming the file and the field.
  static bool Load(const std::string& path, OperatorConfig& out, std::string& error);
  // Reads and checks JSON text (`source` names it in errors).
  static bool Parse(const std::string& text, const std::string& source, OperatorConfig& out, std::string& error);
  // The form of every identifier; on failure `error` names the first field that is wrong.
  static bool Check(const OperatorConfig& c, std::string& error);

  // The configuration in force for this process (empty until the application sets it).
  static OperatorConfig& current();
};

}  // namespace swarmfall
