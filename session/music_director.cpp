/*
 * Works out the tune and volume afresh on each update and hands both to Audio, so a change of run
 * state needs no event to be heard.
 */
#include "session/music_director.h"

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "session/game_manager.h"
#include "session/pause_menu.h"
#include "session/player.h"

using namespace platform;

namespace swarmfall {

void MusicDirector::Choose(const AudioClip*& clip, float& volume) const {
  const GameManager* gm = GameManager::instance;
  const bool inRun = gm && gm->isGameStarted && !gm->levelEnded;
  clip = inRun ? playLoop : menuLoop;
  volume = kVolume;
  // At most one cut applies: 0.5 * 0.6 = 0.3 after the end, 0.5 * 0.45 = 0.225 in a held run.
  if (!inRun && gm && gm->levelEnded) volume *= kAfterTheEnd;
  else if (inRun && gm->pause) volume *= kUnderPanel;
  else if (inRun && Player::scr && Player::scr->isDead) volume *= kUnderPanel;  // the revive offer
  // Comes last so that silence overrides the cuts; the clip stays chosen.
  if ((pauseMenu && pauseMenu->paused()) || Ads::fullScreenShowing()) volume = 0.0f;
}

void MusicDirector::Update() {
  const AudioClip* clip = nullptr;
  float volume = 0.0f;
  Choose(clip, volume);
  Audio::SetMusic(clip, volume);
}

void MusicDirector::OnDestroy() {
  // The scene goes: the next one's director picks up the tune; until then it holds.
  const AudioClip* clip = Audio::musicClip();
  Audio::SetMusic(clip, 0.0f);
}

}  // namespace swarmfall
