/*
 * Renders tones sample by sample, mixing a sine, a square wave and noise under a fade-in and
 * fade-out, and appends them to one clip.
 */
#include "platform/audio/synth.h"

#include <cmath>
#include <cstdint>

#include "platform/math/mathf.h"

namespace platform {

namespace {
void Render(const ToneSpec& s, int rate, std::vector<float>& out, std::uint32_t& noiseState) {
  int n = static_cast<int>(s.seconds * float(rate));
  float phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(rate);
    float k = n > 1 ? float(i) / float(n - 1) : 0.0f;
    // The sweep is geometric, so equal times cover equal musical intervals: 880 to 440 Hz passes
    // about 622 Hz halfway.
    float hz = s.startHz * std::pow(s.endHz / s.startHz, k);
    // Summing the phase keeps the wave continuous while the pitch changes.
    phase += 2.0f * Mathf::PI * hz / float(rate);
    float sine = std::sin(phase);
    float sq = sine >= 0.0f ? 1.0f : -1.0f;
    float tone = sine * (1.0f - s.square) + sq * s.square * 0.6f;
    noiseState = noiseState * 1664525u + 1013904223u;
    float noise = float(noiseState >> 8) / float(1u << 24) * 2.0f - 1.0f;
    float v = tone * (1.0f - s.noise) + noise * s.noise;
    float env = 1.0f;
    if (t < s.attack) env = t / s.attack;
    float left = s.seconds - t;
    if (left < s.release) env *= Mathf::Clamp01(left / s.release);
    out.push_back(v * env * s.volume);
  }
}
}  // namespace

AudioClip Synth::Tone(std::string name, const ToneSpec& tone, int sampleRate) {
  return Sequence(std::move(name), &tone, 1, sampleRate);
}

AudioClip Synth::Sequence(std::string name, const ToneSpec* tones, int count, int sampleRate) {
  AudioClip c;
  c.name = std::move(name);
  c.sampleRate = sampleRate;
  // The fixed seed makes every render repeatable; the state carries on from tone to tone, so their
  // noise differs.
  std::uint32_t noise = 12345u;
  for (int i = 0; i < count; ++i) Render(tones[i], sampleRate, c.samples, noise);
  return c;
}

}  // namespace platform
