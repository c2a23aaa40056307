#include "world/sound_bank.h"

#include <string>

#include "platform/audio/synth.h"

using namespace platform;

namespace swarmfall {

namespace {

ToneSpec Blip(float fromHz, float toHz, float seconds, float volume) {
  ToneSpec s;
  s.startHz = fromHz;
  s.endHz = toHz;
  s.seconds = seconds;
  s.attack = 0.004f;
  s.release = seconds * 0.7f;
  s.volume = volume;
  return s;
}

std::string Name(SoundType type, int variant) { return std::string(SoundTypeName(type)) + "_" + std::to_string(variant); }

// A soft click for interface taps.
void MakeTap(std::vector<AudioClip>& out) {
  out.push_back(Synth::Tone(Name(SoundType::Sound1, 0), Blip(1250.0f, 1000.0f, 0.045f, 0.30f)));
  out.push_back(Synth::Tone(Name(SoundType::Sound1, 1), Blip(1150.0f, 950.0f, 0.045f, 0.30f)));
}

// Hits are heard by the dozen: a short, dull thump with a little grit, three
// pitches so a volley does not sound like one sample repeated.
void MakeHit(std::vector<AudioClip>& out) {
  const float starts[] = {520.0f, 470.0f, 580.0f};
  for (int i = 0; i < 3; ++i) {
    ToneSpec s = Blip(starts[i], starts[i] * 0.5f, 0.07f, 0.28f);
    s.square = 0.25f;
    s.noise = 0.15f;
    out.push_back(Synth::Tone(Name(SoundType::Hit, i), s));
  }
}

// A bright upward chirp for gems and pickups.
void MakePickup(std::vector<AudioClip>& out) {
  out.push_back(Synth::Tone(Name(SoundType::Pickup, 0), Blip(880.0f, 1320.0f, 0.06f, 0.25f)));
  out.push_back(Synth::Tone(Name(SoundType::Pickup, 1), Blip(988.0f, 1480.0f, 0.06f, 0.25f)));
}

// A rising major arpeggio, the last note held a little.
void MakeLevelUp(std::vector<AudioClip>& out) {
  ToneSpec notes[] = {Blip(523.3f, 523.3f, 0.07f, 0.35f), Blip(659.3f, 659.3f, 0.07f, 0.35f),
                      Blip(784.0f, 784.0f, 0.07f, 0.35f), Blip(1046.5f, 1046.5f, 0.20f, 0.35f)};
  for (ToneSpec& n : notes) n.square = 0.15f;
  out.push_back(Synth::Sequence(Name(SoundType::LevelUp, 0), notes, 4));
}

// A low rumble that falls away.
void MakeExplosion(std::vector<AudioClip>& out) {
  const float starts[] = {180.0f, 150.0f};
  for (int i = 0; i < 2; ++i) {
    ToneSpec s = Blip(starts[i], 45.0f, 0.35f, 0.45f);
    s.noise = 0.75f;
    s.release = 0.30f;
    out.push_back(Synth::Tone(Name(SoundType::Explosion, i), s));
  }
}

// The weapons' voices. A volley of hits plays one of each kind per throttle
// window, so each is short and sits in its own register: blades high and
// bright, bursts in the middle, the meteor low; a kill is a small pop rather
// than another explosion, so the bomb and a falling boss stay the big sounds;
// the player's own hurt is a low buzzing thump, unlike anything the weapons make.
struct Voice {
  SoundType type;
  float starts[3];  ///< Hz at the start of each variant; 0: no more variants
  float endHz;      ///< Hz at the end, or (when 0) the start times endRatio
  float endRatio;
  float seconds, volume, attack, square, noise;
  float release;    ///< s of fade; 0: the usual share of the length
};

constexpr Voice kVoices[] = {
    {SoundType::Blade, {2300.0f, 2050.0f, 2550.0f}, 0.0f, 0.7f, 0.04f, 0.20f, 0.002f, 0.55f, 0.2f, 0.0f},
    {SoundType::Blast, {260.0f, 230.0f, 0.0f}, 60.0f, 0.0f, 0.22f, 0.40f, 0.004f, 0.2f, 0.6f, 0.18f},
    {SoundType::Impact, {120.0f, 105.0f, 0.0f}, 32.0f, 0.0f, 0.42f, 0.50f, 0.004f, 0.0f, 0.5f, 0.36f},
    {SoundType::Zap, {1700.0f, 1500.0f, 0.0f}, 320.0f, 0.0f, 0.09f, 0.22f, 0.002f, 0.9f, 0.45f, 0.0f},
    {SoundType::Burn, {760.0f, 680.0f, 0.0f}, 0.0f, 0.7f, 0.10f, 0.15f, 0.02f, 0.0f, 0.85f, 0.0f},
    {SoundType::Pop, {440.0f, 400.0f, 480.0f}, 0.0f, 0.4f, 0.07f, 0.26f, 0.004f, 0.1f, 0.3f, 0.0f},
    {SoundType::Hurt, {230.0f, 0.0f, 0.0f}, 110.0f, 0.0f, 0.13f, 0.40f, 0.004f, 0.5f, 0.2f, 0.0f},
};

void MakeVoice(const Voice& v, std::vector<AudioClip>& out) {
  for (int i = 0; i < 3 && v.starts[i] > 0.0f; ++i) {
    const float start = v.starts[i];
    ToneSpec s = Blip(start, v.endHz > 0.0f ? v.endHz : start * v.endRatio, v.seconds, v.volume);
    s.attack = v.attack;
    s.square = v.square;
    s.noise = v.noise;
    if (v.release > 0.0f) s.release = v.release;
    out.push_back(Synth::Tone(Name(v.type, i), s));
  }
}

}  // namespace

const SoundBank& SoundBank::Get() {
  static const SoundBank bank;
  return bank;
}

SoundBank::SoundBank() {
  MakeTap(clips_[static_cast<std::size_t>(SoundType::Sound1)]);
  MakeHit(clips_[static_cast<std::size_t>(SoundType::Hit)]);
  MakePickup(clips_[static_cast<std::size_t>(SoundType::Pickup)]);
  MakeLevelUp(clips_[static_cast<std::size_t>(SoundType::LevelUp)]);
  MakeExplosion(clips_[static_cast<std::size_t>(SoundType::Explosion)]);
  for (const Voice& v : kVoices) MakeVoice(v, clips_[static_cast<std::size_t>(v.type)]);
}

void SoundBank::FillRows(std::vector<Sounds>& rows) const {
  rows.clear();
  rows.resize(clips_.size());
  for (std::size_t k = 0; k < clips_.size(); ++k) {
    Sounds& row = rows[k];
    row.sound = static_cast<SoundType>(k);
    row.Refresh();
    for (const AudioClip& clip : clips_[k]) row.audioClip.push_back(&clip);
  }
}

}  // namespace swarmfall
