#include "app/game_app.h"

#include "app/content_check.h"
#include "monetisation/operator_config.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "session/save_data.h"
#include "shell/daily_run.h"
#include "shell/sa.h"

#include "platform/camera/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/alert_dialog.h"
#include "platform/setup/engine_setup.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace swarmfall {

GameApp::GameApp(const Options& options) {
  EngineSetup setup;
  setup.seed = options.seed;
  setup.contentDir = options.contentDir;
  setup.dataDir = options.dataDir;
  setup.Apply(world_);
  ui_ = world_.GetSystem<UISystem>();
  Analytics::Reset();  // the services write under this run's data directory
  // The ad network of this process, set up from the operator's configuration.
  LocalAdNetwork::Config ads = OperatorConfig::current().localAdNetwork;
  ads.closeByItself = options.advertsCloseByThemselves;
  adNetwork_ = std::make_shared<LocalAdNetwork>(ads);
  // Without the operator's identifiers there is no account to show adverts from.
  Ads::SetNetwork(OperatorConfig::current().sdkKey.empty() ? nullptr : adNetwork_);
  startLevel_ = options.startLevel;
  daily_ = options.daily;
}

GameApp::~GameApp() {
  SceneManager::Reset();
  Ads::SetNetwork(nullptr);
  Analytics::Reset();
}

void GameApp::Boot() {
  CheckAllContent();
  SceneManager::Register(0, BuildBootScene);
  SceneManager::Register(1, BuildGameScene);
  AdOverlay::Build(world_, *adNetwork_);  // survives every scene change
  AlertDialog::Build(world_);              // the device's dialogs, drawn in the game's style
  SceneManager::LoadNow(0);
  // A phone game asks before it keeps anything or sends statistics: the first
  // start holds the loading scene until the policy is accepted.
  SA::Hide::PrivacyPolicy();
  // The bootstrap has read the save record; a start level asked for on the
  // command line replaces it, with a fresh run.
  if (startLevel_ >= 0) {
    SA::SaveData().level = startLevel_;
    SA::SaveData().ClearRun();
  }
  // A daily run asked for on the command line: the day's game in place of the save's.
  if (!daily_.empty()) DailyRun::Begin(daily_);
}

void GameApp::Frame(float dt) {
  Ads::Update(dt);  // the ad network's callbacks, between frames
  ui_->ProcessPointer(world_);
  if (Ads::fullScreenShowing()) {
    // The game stands behind a full-screen advert, as on a phone: only the
    // advert's own controls take touches.
    ++frames_;
    return;
  }
  if (afterUi_) afterUi_();
  // The screen the game reads this frame (the drill's edges, the view's width)
  // is the one the frame loop was given, never what the last drawing found.
  if (Camera* cam = Camera::main())
    cam->pixelSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  world_.Step(dt);
  SceneManager::ApplyPending();
  // The game scene's builders have read their content: any field nobody
  // asked for is a misspelling (or a leftover) and stops the program.
  if (!contentFieldsChecked_ && SceneManager::activeSceneIndex() == 1) {
    contentFieldsChecked_ = true;
    Resources::CheckUnknownFields();
  }
  ++frames_;
}

void GameApp::Quit() { world_.SendApplicationQuit(); }

void GameApp::SendToBackground(bool background) {
  backgroundChange_ = background ? 1 : 0;
  world_.SendApplicationPause(background);
}

}  // namespace swarmfall
