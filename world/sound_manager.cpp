/*
 * Turns play requests into one-shot sounds, with a separate throttle for each kind. PlaySound goes
 * through scr to the manager created last, which drops the request while canPlay is false for the
 * kind and otherwise plays it now or after a delay. _PlaySound then clears canPlay, and Update
 * times the kind until it may sound again. Start sizes the tables from sounds, so the rows must be
 * filled before it runs.
 */
#include "world/sound_manager.h"

#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

using namespace platform;

namespace swarmfall {

SoundManager::SoundManager() { scr = this; }

void SoundManager::OnDestroy() {
  // A manager created before this one is destroyed has already taken scr and must keep it.
  if (scr == this) scr = nullptr;
}

void SoundManager::Start() {
  soundCounts = static_cast<std::int32_t>(sounds.size());
  pickState_ = 0x9E3779B9u;
  t.assign(sounds.size(), 0.0f);
  canPlay.assign(sounds.size(), false);
  audioSource.clear();
  for (Sounds& row : sounds) {
    row.Refresh();
    GameObject* child = world()->CreateObject(row.soundName, transform());
    audioSource.push_back(child->AddComponent<AudioSource>());
  }
}

void SoundManager::Update() {
  const float dt = Time::deltaTime();
  for (std::size_t i = 0; i < canPlay.size(); ++i) {
    if (canPlay[i]) continue;
    t[i] += dt;
    if (t[i] >= throttleSeconds) {
      canPlay[i] = true;
      t[i] = 0.0f;
    }
  }
}

bool SoundManager::Playable(SoundType sound) const {
  // A kind without a row cannot play (and would index past the tables).
  auto i = static_cast<std::size_t>(sound);
  return static_cast<std::int32_t>(sound) >= 0 && i < canPlay.size() && canPlay[i];
}

void SoundManager::PlaySound(SoundType sound, float volume, float pitch, float delay) {
  SoundManager* m = scr;
  if (!m || !m->Playable(sound)) return;
  if (delay != 0.0f) {
    // The throttle is not asked again after the wait, so a kind that was throttled meanwhile still
    // sounds.
    m->StartRoutine(m->DelayedPlay(sound, volume, pitch, delay));
    return;
  }
  m->_PlaySound(sound, volume, pitch);
}

Routine SoundManager::DelayedPlay(SoundType sound, float volume, float pitch, float delay) {
  co_await Seconds{delay};
  _PlaySound(sound, volume, pitch);
}

void SoundManager::_PlaySound(SoundType sound, float volume, float pitch) {
  auto i = static_cast<std::size_t>(sound);
  if (static_cast<std::int32_t>(sound) < 0 || i >= audioSource.size()) return;
  const std::vector<const AudioClip*>* clips = GetClip(sound);
  // A kind with no clips stays silent and keeps its throttle as it was.
  if (!clips || clips->empty()) return;
  AudioSource* source = audioSource[i];
  source->pitch = pitch;
  const AudioClip* clip = (*clips)[static_cast<std::size_t>(PickClip(static_cast<int>(clips->size())))];
  if (clip) source->PlayOneShot(*clip, volume);
  canPlay[i] = false;
}

// The state must never be zero, since xorshift would stay there; a non-zero seed never reaches it.
// With 3 clips, a mixed state of 10 gives 10 % 3 = clip 1.
int SoundManager::PickClip(int count) {
  // xorshift32: plenty for choosing among two or three clips.
  pickState_ ^= pickState_ << 13;
  pickState_ ^= pickState_ >> 17;
  pickState_ ^= pickState_ << 5;
  return count > 1 ? static_cast<int>(pickState_ % static_cast<std::uint32_t>(count)) : 0;
}

// The result points into sounds, so it holds only while the rows are neither moved nor resized.
const std::vector<const AudioClip*>* SoundManager::GetClip(SoundType type) const {
  for (const Sounds& row : sounds)
    if (row.sound == type) return &row.audioClip;
  return nullptr;
}

}  // namespace swarmfall
