// The engine's local ad network and the analytics sinks on their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/local_ad_network.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/mobile_analytics.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

// Runs the ad network, its overlay, the analytics sinks and the parameter table without the game.
// Network time moves only when a test calls Update, in steps of one sixtieth of a second, and the
// callbacks are gathered as strings so that their order can be compared whole. A network is given
// a key, initialised and updated once before it loads; an advert is then loaded, waited for and
// shown. The sink tests compare the exact JSON text, then read a real file back from a temporary
// folder.
constexpr float kFrame = 1.0f / 60.0f;

// Collects callbacks in the order they arrive. The lambdas capture this, so the object must stay
// where it is for as long as a network may call its listener.
struct Heard {
  std::vector<std::string> said;
  AdListener Listener() {
    AdListener l;
    l.loaded = [this](const std::string& u) { said.push_back("loaded " + u); };
    // Failures keep the code and drop the unit name, so an expected entry reads like "loadFailed
    // 204".
    l.loadFailed = [this](const std::string&, int code) { said.push_back("loadFailed " + std::to_string(code)); };
    l.displayFailed = [this](const std::string&, int code) { said.push_back("displayFailed " + std::to_string(code)); };
    l.displayed = [this](const std::string&) { said.push_back("displayed"); };
    l.clicked = [this](const std::string&) { said.push_back("clicked"); };
    l.hidden = [this](const std::string&) { said.push_back("hidden"); };
    l.rewardReceived = [this](const std::string&) { said.push_back("reward"); };
    return l;
  }
};

// Short, known durations: start-up is done after one Update, a load takes 1 s and a rewarded
// advert 3 s. Tests wait slightly less or slightly more than these, such as 0.9 s and then 0.2 s
// around the load.
LocalAdNetwork::Config Quick() {
  LocalAdNetwork::Config c;
  c.initSeconds = 0.0f;
  c.loadSeconds = 1.0f;
  c.rewardedSeconds = 3.0f;
  return c;
}

// Adding 0.5 rounds to the nearest whole frame: 0.9 s is 54 frames, and a quotient landing just
// under 54 would otherwise be cut to 53.
void Advance(LocalAdNetwork& n, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) n.Update(kFrame);
}

}  // namespace

TEST(LocalAdNetworkTest, CallbacksComeOnlyBetweenFramesAndTheRewardOnlyAfterTheFullAdvert) {
  LocalAdNetwork n(Quick());
  Heard h;
  n.SetSdkKey("key");
  n.Initialize(nullptr);
  n.Update(kFrame);
  n.SetListener(AdFormat::Rewarded, h.Listener());
  n.Load(AdFormat::Rewarded, "u");
  EXPECT_TRUE(h.said.empty()) << "nothing is called back from inside Load";
  Advance(n, 0.9f);
  EXPECT_FALSE(n.IsReady(AdFormat::Rewarded, "u")) << "loading takes its time";
  Advance(n, 0.2f);
  ASSERT_TRUE(n.IsReady(AdFormat::Rewarded, "u"));
  EXPECT_FALSE(n.IsReady(AdFormat::Rewarded, "other unit"));

  n.Show(AdFormat::Rewarded, "u");
  EXPECT_TRUE(n.fullScreenShowing());
  // 2.9 s is just short of the 3 s advert, so there must be no reward yet; the next 0.2 s crosses
  // the end and brings the reward first, then the closing.
  Advance(n, 2.9f);
  EXPECT_EQ(h.said, (std::vector<std::string>{"loaded u", "displayed"}));
  Advance(n, 0.2f);
  EXPECT_EQ(h.said, (std::vector<std::string>{"loaded u", "displayed", "reward", "hidden"}))
      << "closes by itself after its reward";

  // Closed early: hidden, no reward.
  n.Load(AdFormat::Rewarded, "u");
  Advance(n, 1.1f);
  n.Show(AdFormat::Rewarded, "u");
  Advance(n, 1.0f);
  n.Click();
  n.Close();
  // One second was watched before closing, so three more pass the full length; a reward still
  // pending after the close would turn up here.
  Advance(n, 3.0f);
  // The first showing left four entries, so only the last four belong to this one. A reward among
  // them would shift the window and fail the comparison.
  EXPECT_EQ(std::vector<std::string>(h.said.end() - 4, h.said.end()),
            (std::vector<std::string>{"loaded u", "displayed", "clicked", "hidden"}));
}

TEST(LocalAdNetworkTest, FailuresCarryTheirCodes) {
  struct Case {
    const char* what;
    float fill;
    bool online;
    std::vector<int> scripted;
    std::string expected;
  };
  const Case cases[] = {
      {"no fill", 0.0f, true, {}, "loadFailed 204"},
      {"offline", 1.0f, false, {}, "loadFailed -1009"},
      {"scripted", 1.0f, true, {-1}, "loadFailed -1"},
      {"filled", 1.0f, true, {}, "loaded u"},
  };
  // A new network and a new list for each row keep one case's messages and scripted failures out
  // of the next.
  for (const Case& c : cases) {
    LocalAdNetwork::Config config = Quick();
    config.fillRate = c.fill;
    config.loadFailures = c.scripted;
    LocalAdNetwork n(config);
    Heard h;
    n.SetSdkKey("key");
    n.Initialize(nullptr);
    n.Update(kFrame);
    n.SetListener(AdFormat::Interstitial, h.Listener());
    Device::SetNetworkReachable(c.online);
    n.Load(AdFormat::Interstitial, "u");
    // The connection is back before the load's 1 s has passed, yet the offline row still expects
    // its failure: what counts is the state when Load is called. Restoring it also keeps the
    // shared device state from reaching the next row.
    Device::SetNetworkReachable(true);
    Advance(n, 1.1f);
    EXPECT_EQ(h.said, std::vector<std::string>{c.expected}) << c.what;
  }
  LocalAdNetwork n(Quick());
  Heard h;
  n.SetListener(AdFormat::Interstitial, h.Listener());
  n.Show(AdFormat::Interstitial, "u");
  // The failure is reported from Update, like the other callbacks, not from inside Show.
  n.Update(kFrame);
  EXPECT_EQ(h.said, std::vector<std::string>{"displayFailed -23"}) << "nothing loaded";
  EXPECT_FALSE(n.fullScreenShowing());
}

TEST(AnalyticsSinkTest, OneTypedObjectALineInInsertionOrder) {
  AnalyticsEvent e{"2026-12-24T05:00:00.000Z", "gameAnalytics", "progression", "complete", "levelComplete_0007", {}};
  EXPECT_EQ(JsonLinesSink::Line(e),
            R"({"time":"2026-12-24T05:00:00.000Z","service":"gameAnalytics","kind":"progression",)"
            R"("status":"complete","name":"levelComplete_0007","params":{}})");
  // An empty status drops the key from the line altogether, whereas empty params are still written
  // as {}.
  e.status.clear();
  // The keys are deliberately out of alphabetical order, so sorting them would fail. 12.0f must
  // keep its ".0" in JSON to stay recognisable as a float, though ToText prints 12; 83.7f must
  // come out as 83.7, not as the digits of its nearest binary value, 83.69999...
  e.params.Add("zeta", 3).Add("alpha", 83.7f).Add("mid", std::string("win")).Add("whole", 12.0f);
  const std::string line = JsonLinesSink::Line(e);
  EXPECT_NE(line.find(R"("params":{"zeta":3,"alpha":83.7,"mid":"win","whole":12.0})"), std::string::npos) << line;
  EXPECT_EQ(line.find("status"), std::string::npos);
  EXPECT_EQ(ParamTable::ToText(ParamValue{83.7f}), "83.7");
  EXPECT_EQ(ParamTable::ToText(ParamValue{12.0f}), "12");

  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("swarmfall_sink_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    // The analytics folder does not exist at this point, so the sink has to create it before it
    // can write.
    auto sink = std::make_shared<JsonLinesSink>((dir / "analytics" / "mobile.jsonl").string());
    MobileAnalytics mobile(sink);
    mobile.LogEvent("a", {});
    mobile.LogEvent("b", {});
    EXPECT_FALSE(fs::exists(dir / "analytics" / "mobile.jsonl")) << "buffered until sent";
    mobile.SendBuffer();
  }
  std::ifstream f(dir / "analytics" / "mobile.jsonl");
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("name":"a")"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("name":"b")"), std::string::npos);
  fs::remove_all(dir);
}

namespace {
// CanvasRect is in canvas units; multiplying by the canvas scale gives the screen pixels that
// ClickAt is passed.
Vector2 ScreenCentre(GameObject* go) {
  auto* rect = go->GetComponent<UIRect>();
  return rect->CanvasRect().center() * rect->canvas()->scaleFactor;
}
}  // namespace

TEST(AdOverlayTest, TheCloseControlFollowsTheKindOfAdvertAndAPersonClosesIt) {
  // The screen size is shared by the whole process, so the old one is kept and put back at the
  // end.
  const int oldWidth = Screen::width(), oldHeight = Screen::height();
  Screen::SetSize(720, 1280);
  World world;
  LocalAdNetwork::Config config = Quick();
  config.closeByItself = false;  // a person at the window closes it
  config.interstitialSeconds = 2.0f;
  LocalAdNetwork n(config);
  AdOverlay* overlay = AdOverlay::Build(world, n);
  // The world is stepped only this once. The later changes to the card, the status text and the
  // close control therefore have to follow from the network's Update.
  world.Step(kFrame);
  Heard h;
  n.SetSdkKey("key");
  n.Initialize(nullptr);
  n.Update(kFrame);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    n.SetListener(f, h.Listener());
    n.Load(f, "u");
  }
  // Both loads started together, so 1.1 s readies the two formats at once; the rewarded advert
  // then waits while the interstitial is shown.
  Advance(n, 1.1f);

  n.Show(AdFormat::Interstitial, "u");
  n.Update(kFrame);
  EXPECT_TRUE(overlay->card->activeInHierarchy());
  EXPECT_FALSE(overlay->close->activeSelf()) << "an interstitial can be closed once its countdown is over";
  EXPECT_EQ(overlay->status->text, "CLOSES IN 2s");
  Advance(n, 2.1f);
  ASSERT_TRUE(overlay->close->activeSelf());
  EXPECT_TRUE(n.fullScreenShowing()) << "it waits for the person";
  EXPECT_TRUE(UISystem::ClickAt(world, ScreenCentre(overlay->close)));
  // The click asks for the close; the checks on the card and the "hidden" callback come after this
  // further Update.
  n.Update(kFrame);
  EXPECT_FALSE(n.fullScreenShowing());
  EXPECT_FALSE(overlay->card->activeInHierarchy());
  EXPECT_EQ(h.said.back(), "hidden");

  n.Show(AdFormat::Rewarded, "u");
  n.Update(kFrame);
  EXPECT_TRUE(overlay->close->activeSelf()) << "a rewarded advert can always be closed, forfeiting the reward";
  EXPECT_EQ(overlay->status->text, "REWARD IN 3s");
  Advance(n, 3.1f);
  EXPECT_EQ(overlay->status->text, "REWARD EARNED");
  // With closeByItself off, the advert stays open past its 3 s, so the reward is the last callback
  // and no "hidden" follows it.
  EXPECT_EQ(h.said.back(), "reward");
  Screen::SetSize(oldWidth, oldHeight);
}

// A table keeps its entries and texts inside itself up to its room and on
// the heap past it; either way order, replacement and copies behave alike.
TEST(ParamTableTest, OrderValuesAndCopiesHoldPastTheTablesOwnRoom) {
  ParamTable t;
  std::vector<std::string> keys;
  // Six entries more than the table's own room, so it has to move to the heap partway through the
  // loop.
  for (std::size_t i = 0; i < ParamTable::kInlineEntries + 6; ++i) {
    keys.push_back("key_" + std::to_string(i));
    if (i % 3 == 0) t.Add(keys.back(), static_cast<std::int32_t>(i));
    else if (i % 3 == 1) t.Add(keys.back(), static_cast<float>(i) + 0.5f);
    else t.Add(keys.back(), std::string(40, static_cast<char>('a' + i % 26)));  // past kInlineText in all
    // key_1 held the float 1.5 and now gets a text: the type may change, but the place and the
    // number of entries may not.
    if (i == 5) t.Add("key_1", std::string("replaced, in its place"));
  }
  const ParamTable copy = t;
  t.Add("key_0", std::string("changed after the copy"));
  ASSERT_EQ(copy.size(), keys.size());
  std::size_t i = 0;
  for (const ParamTable::Entry e : copy) {
    EXPECT_EQ(e.key, keys[i]);
    // Entry 1 must be tested before the i % 3 == 1 branch, which would ask for a float where a
    // text now stands and make std::get throw.
    if (i == 1) EXPECT_EQ(std::get<std::string_view>(e.value), "replaced, in its place");
    else if (i % 3 == 0) EXPECT_EQ(std::get<std::int32_t>(e.value), static_cast<std::int32_t>(i));
    else if (i % 3 == 1) EXPECT_EQ(std::get<float>(e.value), static_cast<float>(i) + 0.5f);
    else EXPECT_EQ(std::get<std::string_view>(e.value), std::string(40, static_cast<char>('a' + i % 26)));
    ++i;
  }
  EXPECT_EQ(ParamTable::ToText(*t.Find("key_0")), "changed after the copy");
  // The copy was taken before key_0 changed, so it still holds the integer 0 and shares no storage
  // with the table.
  EXPECT_EQ(ParamTable::ToText(*copy.Find("key_0")), "0");
  EXPECT_FALSE(copy.Has("missing"));
  // A value read back from the table and given to it again.
  t.Add("again", *t.Find("key_2"));
  // The text of key_2 is forty times 'a' + 2, which is 'c'. Adding an entry may move the table's
  // storage, so Add must cope with a value that comes from that same storage.
  EXPECT_EQ(ParamTable::ToText(*t.Find("again")), std::string(40, 'c'));
}
