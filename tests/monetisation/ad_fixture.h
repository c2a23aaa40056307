#pragma once
// The ad controller and the analytics facade on the persistent shell object
// of a bare World, with the local ad network scripted per test and the three
// services writing to memory. A frame is 1/60 s and runs as the application
// runs it: the network's callbacks first, then the world, which stands while
// a full-screen advert is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture/fresh_contexts.h"
#include "monetisation/ad_script.h"
#include "monetisation/event_script.h"
#include "monetisation/operator_config.h"
#include "platform/ads/ads.h"
#include "platform/ads/local_ad_network.h"
#include "platform/analytics/analytics.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "shell/sa.h"

namespace monetisation_test {

constexpr float kFrame = 1.0f / 60.0f;

// Test identifiers of the right form; they must never reach a log line.
inline swarmfall::OperatorConfig TestConfig() {
  swarmfall::OperatorConfig c;
  c.sdkKey = std::string(40, 'K') + "-" + std::string(45, 'k');
  c.interstitialAdUnitId = "1111aaaa2222bbbb";
  c.rewardedAdUnitId = "3333cccc4444dddd";
  c.bannerAdUnitId = "5555eeee6666ffff";
  c.socialAppId = "123456789012345";
  return c;
}

class AdFixture : public fixture::FreshContextsTest {
 protected:
  void SetUp() override {
    game = std::make_shared<platform::MemorySink>();
    mobile = std::make_shared<platform::MemorySink>();
    app = std::make_shared<platform::MemorySink>();
    platform::Analytics::SetSinks(game, mobile, app);
    platform::Log::SetSink([this](platform::LogLevel, std::string_view l) { lines.emplace_back(l); });
    swarmfall::OperatorConfig::current() = TestConfig();
    net.initSeconds = 0.0f;
    net.loadSeconds = 0.0f;
    net.interstitialSeconds = 5.0f;
    net.rewardedSeconds = 15.0f;
  }

  void TearDown() override {
    platform::Ads::SetNetwork(nullptr);
    world.reset();
  }

  // The shell's services come up with the network configured by `net`; the
  // start-up loads are in once this returns.
  void Start() {
    network = std::make_shared<platform::LocalAdNetwork>(net);
    platform::Ads::SetNetwork(network);
    world = std::make_unique<platform::World>();
    platform::GameObject* host = world->CreateObject("SA");
    events = host->AddComponent<swarmfall::EventScript>();
    ads = host->AddComponent<swarmfall::AdScript>();
    Step(2);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      platform::Ads::Update(kFrame);
      if (!platform::Ads::fullScreenShowing()) world->Step(kFrame);
    }
  }
  void StepSeconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

  // The ad events the mobile service received, as "name ad_type result placement".
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (const auto& e : mobile->events) {
      if (e.name.rfind("video_ads_", 0) != 0) continue;
      std::string line = e.name;
      for (const char* key : {"ad_type", "result", "placement"})
        line += " " + platform::ParamTable::ToText(*e.params.Find(key));
      out.push_back(line);
    }
    return out;
  }
  // Seconds between the loads of one format, in order.
  std::vector<float> LoadGaps(platform::AdFormat f) const {
    std::vector<float> at, gaps;
    for (const auto& r : network->loadRequests())
      if (r.format == f) at.push_back(r.at);
    for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    return gaps;
  }

  platform::LocalAdNetwork::Config net;
  std::shared_ptr<platform::LocalAdNetwork> network;
  std::unique_ptr<platform::World> world;
  swarmfall::EventScript* events = nullptr;
  swarmfall::AdScript* ads = nullptr;
  std::shared_ptr<platform::MemorySink> game, mobile, app;
  std::vector<std::string> lines;
};

}  // namespace monetisation_test
