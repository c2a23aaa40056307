#include "world/sound_bank.h"

#include <cmath>
#include <cstring>
#include <deque>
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

// ---- stings: short phrases for the run's big moments ----

ToneSpec Note(float hz, float seconds, float volume, float square = 0.2f) {
  ToneSpec s = Blip(hz, hz, seconds, volume);
  s.square = square;
  s.release = seconds * 0.5f;
  return s;
}

void MakeStings(std::array<std::vector<AudioClip>, kSoundTypeCount>& clips) {
  // Evolution: a rising fanfare, C major climbing to a held high C with a shimmer sweep.
  ToneSpec evolve[] = {Note(523.3f, 0.09f, 0.32f), Note(659.3f, 0.09f, 0.32f), Note(784.0f, 0.09f, 0.32f),
                       Note(1046.5f, 0.09f, 0.32f), Note(1318.5f, 0.09f, 0.32f), Note(1568.0f, 0.45f, 0.34f, 0.1f)};
  clips[static_cast<std::size_t>(SoundType::Evolve)].push_back(Synth::Sequence(Name(SoundType::Evolve, 0), evolve, 6));
  // A boss: two low horn blasts a semitone apart, falling.
  ToneSpec horn1 = Note(110.0f, 0.45f, 0.42f, 0.7f), horn2 = Note(103.8f, 0.9f, 0.42f, 0.7f);
  horn2.endHz = 82.4f;
  ToneSpec boss[] = {horn1, horn2};
  clips[static_cast<std::size_t>(SoundType::BossArrives)].push_back(Synth::Sequence(Name(SoundType::BossArrives, 0), boss, 2));
  // The win: a bright run up to a long major chord's top.
  ToneSpec win[] = {Note(392.0f, 0.12f, 0.32f), Note(523.3f, 0.12f, 0.32f), Note(659.3f, 0.12f, 0.32f),
                    Note(784.0f, 0.24f, 0.32f), Note(659.3f, 0.12f, 0.30f), Note(1046.5f, 0.7f, 0.34f, 0.1f)};
  clips[static_cast<std::size_t>(SoundType::Win)].push_back(Synth::Sequence(Name(SoundType::Win, 0), win, 6));
  // The loss: a slow, falling minor line.
  ToneSpec lose[] = {Note(392.0f, 0.28f, 0.30f, 0.35f), Note(349.2f, 0.28f, 0.30f, 0.35f),
                     Note(311.1f, 0.28f, 0.30f, 0.35f), Note(261.6f, 0.9f, 0.30f, 0.35f)};
  clips[static_cast<std::size_t>(SoundType::Lose)].push_back(Synth::Sequence(Name(SoundType::Lose, 0), lose, 4));
}

// ---- music: loops written note by note ----

constexpr int kMusicRate = 22050;

// The notes a loop has rendered so far. A loop plays the same few notes over
// and over (a kick on every beat, a hat between), and a tone renders to the
// same samples every time, so each is rendered once and added again from here.
class NoteCache {
 public:
  const std::vector<float>& Samples(const ToneSpec& tone) {
    for (const Entry& e : entries_)
      if (std::memcmp(&e.tone, &tone, sizeof tone) == 0) return e.samples;
    entries_.push_back({tone, Synth::Tone("note", tone, kMusicRate).samples});
    return entries_.back().samples;
  }

 private:
  struct Entry {
    ToneSpec tone;
    std::vector<float> samples;
  };
  std::deque<Entry> entries_;  // a deque: a reference handed out stays good as it grows
};

// Adds one note into a looping track at `at` seconds; what runs past the end comes round to the start.
void AddNote(std::vector<float>& track, float at, const ToneSpec& tone, NoteCache& notes) {
  const std::size_t n = track.size();
  std::size_t k = static_cast<std::size_t>(at * static_cast<float>(kMusicRate)) % n;
  for (float v : notes.Samples(tone)) {
    track[k] += v;
    if (++k == n) k = 0;
  }
}

// An empty loop of `bars` bars of four beats at `bpm`.
AudioClip Loop(const char* name, float bpm, int bars) {
  AudioClip c;
  c.name = name;
  c.sampleRate = kMusicRate;
  c.samples.assign(static_cast<std::size_t>(60.0f / bpm * 4.0f * static_cast<float>(bars) * kMusicRate), 0.0f);
  return c;
}

// The triads of both loops' four chords, in semitones above their roots: minor, then three major.
constexpr int kChords[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};

float Hz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Play: 128 beats a minute in A minor, Am F C G twice; a pumping bass in
// eighths, a kick on the beat and a hat between, and an arpeggio that joins
// the second time round.
AudioClip MakePlayLoop() {
  const float beat = 60.0f / 128.0f;
  const int bars = 8;
  AudioClip c = Loop("music_play", 128.0f, bars);
  NoteCache notes;
  const int roots[4] = {-24, -28, -21, -26};  // A2, F2, C3, G2
  for (int bar = 0; bar < bars; ++bar) {
    const int chordIndex = bar % 4;
    const float barAt = static_cast<float>(bar) * beat * 4.0f;
    for (int e = 0; e < 8; ++e) {  // eighths
      const float at = barAt + static_cast<float>(e) * beat * 0.5f;
      ToneSpec bass = Note(Hz(roots[chordIndex]), beat * 0.42f, e % 2 == 0 ? 0.16f : 0.11f, 0.55f);
      AddNote(c.samples, at, bass, notes);
      if (e % 2 == 0) {
        ToneSpec kick = Blip(150.0f, 45.0f, 0.14f, 0.30f);
        AddNote(c.samples, at, kick, notes);
      } else {
        ToneSpec hat = Blip(6000.0f, 5000.0f, 0.035f, 0.05f);
        hat.noise = 0.95f;
        AddNote(c.samples, at, hat, notes);
      }
      if (bar >= 4) {
        const int step = kChords[chordIndex][e % 3] + (e >= 6 ? 12 : 0);
        ToneSpec arp = Note(Hz(roots[chordIndex] + 36 + step), beat * 0.4f, 0.06f, 0.15f);
        AddNote(c.samples, at, arp, notes);
      }
    }
  }
  return c;
}

// The menu: 84 beats a minute, Am F C E held as soft pads, a bell picking
// out each chord in quarters.
AudioClip MakeMenuLoop() {
  const float beat = 60.0f / 84.0f;
  const int bars = 4;
  AudioClip c = Loop("music_menu", 84.0f, bars);
  NoteCache notes;
  const int roots[4] = {-12, -16, -9, -17};  // A3, F3, C4, E3
  for (int bar = 0; bar < bars; ++bar) {
    const float barAt = static_cast<float>(bar) * beat * 4.0f;
    for (int k = 0; k < 3; ++k) {
      ToneSpec pad = Note(Hz(roots[bar] + kChords[bar][k]), beat * 4.4f, 0.05f, 0.0f);
      pad.attack = 0.5f;
      pad.release = 1.2f;
      AddNote(c.samples, barAt, pad, notes);
    }
    for (int q = 0; q < 4; ++q) {
      ToneSpec bell = Note(Hz(roots[bar] + 12 + kChords[bar][q % 3] + (q == 3 ? 12 : 0)), beat * 0.9f, 0.07f, 0.0f);
      bell.release = beat * 0.8f;
      AddNote(c.samples, barAt + static_cast<float>(q) * beat, bell, notes);
    }
  }
  return c;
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
  MakeStings(clips_);
  playLoop_ = MakePlayLoop();
  menuLoop_ = MakeMenuLoop();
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
