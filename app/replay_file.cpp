/*
 * Packs a recorded run into bytes and reads it back with its floats exact to the bit. Encode
 * writes a preamble, the settings, the starting save, the frames, the checkpoints and the final
 * state, then a checksum over all of it; Decode tests the preamble and checksum first and then
 * reads the fields in the same order. Frames are stored as changes from the one or two before
 * them, so both sides must keep the same history and make the same guesses. A change to Writer or
 * WriteFrame needs its match in Reader or ReadFrame.
 */
#include "app/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swarmfall {

namespace {

constexpr char kMagic[8] = {'S', 'W', 'F', 'R', 'E', 'P', 'L', 'Y'};
// Decode reads these 20 bytes before it knows the version, so their layout has to stay the same in
// every version. Encode fills in the length at byte 12, after 8 bytes of magic and 4 of version.
constexpr std::size_t kPreamble = 8 + 4 + 8;  ///< magic, format version, file length
// These three limits are applied on reading: a longer version text, save or failure list makes the
// file malformed.
constexpr std::size_t kMaxText = 1u << 10;
constexpr std::size_t kMaxSave = 4u << 20;
constexpr std::size_t kMaxFailures = 256;

// One bit for each group of fields a frame can change. A byte of 0 opens a run of repeats instead,
// and 0x80 has no meaning, so ReadFrame refuses it.
enum FrameBits : std::uint8_t {
  kDt = 1, kScreen = 2, kStick = 4, kPointer = 8, kKeys = 16, kText = 32, kBackground = 64,
};

// Each byte is mixed in by xor and a multiplication that wraps at 64 bits. The start value and the
// multiplier belong to the file format: with another value for either, existing files would fail
// their checksum.
std::uint64_t Fnv(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

std::uint32_t BitsOf(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Folds the sign into the low bit, so small numbers of either sign take a short varint: 0, -1, 1,
// -2 become 0, 1, 2, 3.
std::uint32_t Zig(std::int32_t k) {
  return (static_cast<std::uint32_t>(k) << 1) ^ static_cast<std::uint32_t>(k >> 31);
}

// Undoes Zig: the low bit, negated, gives a mask of all ones or of zeros. For 3 that is 1 xor all
// ones, which is -2.
std::int32_t Unzig(std::uint32_t z) { return static_cast<std::int32_t>((z >> 1) ^ (~(z & 1u) + 1u)); }

constexpr float kStickSteps = 4096.0f;  ///< the stick's grid: steps from the centre to the rim

// What a stick coordinate was in the last two frames, and for y this frame's
// x when the stick may lie on its rim.
struct StickPast {
  // unitOf is null for x, which rules out guess 3. For y it points at this frame's x, which must
  // already be known.
  float last = 0.0f, before = 0.0f;
  const float* unitOf = nullptr;
};

// A stick is written as the nearest of a few guesses and its distance from
// it in float bits (the bits of floats of one sign run in their order):
//   0  a point of the stick's grid (a thumb on a window, the keys)
//   1  the last frame's value
//   2  carried on from the last two frames (a steer that turns steadily)
//   3  y on the rim, from this frame's x (the autopilot steers at full tilt)
// Exact arithmetic only (a float squared is exact in double, the square root
// is rounded as IEEE says), so every build makes the same guess.
std::uint32_t StickGuess(std::uint32_t guess, const StickPast& past) {
  const std::uint32_t last = BitsOf(past.last), before = BitsOf(past.before);
  if (guess == 1) return last;
  // Unsigned, so it wraps instead of overflowing: bits 0x3F000010 after 0x3F000000 give the guess
  // 0x3F000020.
  if (guess == 2) return 2u * last - before;
  const double x = static_cast<double>(*past.unitOf);
  const double rest = 1.0 - x * x;
  const float rim = static_cast<float>(rest > 0.0 ? std::sqrt(rest) : 0.0);
  // The square root has lost the sign of y, so the last frame's is used: a negative y is guessed
  // to stay negative.
  return BitsOf(std::signbit(past.last) ? -rim : rim);
}

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void U8(std::uint8_t v) { bytes.push_back(v); }
  // Low byte first, by shifts, so the file does not depend on the machine's byte order.
  void Fixed(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) bytes.push_back(static_cast<std::uint8_t>(v & 0xffu));
  }
  // Seven bits a byte, low bits first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02.
  void Var(std::uint64_t v) {
    while (v >= 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(v | 0x80u));
      v >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  void F32(float f) { Fixed(BitsOf(f), 4); }
  void Text(const std::string& s) {
    Var(s.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  // A number that is a whole count of 1/scale (a pixel, a stick step, a
  // tenth of a millisecond) takes a varint; any other its four bytes. The
  // low bit of the first byte says which.
  void Real(float v, float scale) {
    // A position of 100.25 at scale 4 is 401 steps, 802 after Zig and 1604 after the shift: two
    // bytes instead of five. The shift keeps the first byte even, which tells it from the marker
    // 1.
    const float scaled = v * scale;
    if (std::fabs(scaled) < 1048576.0f) {
      const auto k = static_cast<std::int32_t>(scaled);
      // Comparing the bits catches -0.0, which equals 0 but would come back without its sign.
      if (static_cast<float>(k) / scale == v && BitsOf(static_cast<float>(k) / scale) == BitsOf(v)) {
        Var(static_cast<std::uint64_t>(Zig(k)) << 1);
        return;
      }
    }
    U8(1);
    F32(v);
  }
  // A stick coordinate (see StickGuess): the guess closest to it, and how far off it is.
  void Stick(float v, const StickPast& past) {
    std::uint64_t best = ~0ULL;
    const float scaled = v * kStickSteps;
    if (std::fabs(scaled) <= kStickSteps) {
      const auto k = static_cast<std::int32_t>(scaled);
      if (BitsOf(static_cast<float>(k) / kStickSteps) == BitsOf(v)) best = static_cast<std::uint64_t>(Zig(k)) << 2;
    }
    for (std::uint32_t guess = 1; guess < 4; ++guess) {
      if (guess == 3 && !past.unitOf) continue;
      // The difference wraps in 32 bits and the reader adds it back the same way, so any value can
      // be written from any guess. A coordinate equal to the last frame's is 0 away from guess 1,
      // which gives the code 1, a single byte.
      const auto off = static_cast<std::int32_t>(BitsOf(v) - StickGuess(guess, past));
      best = std::min(best, (static_cast<std::uint64_t>(Zig(off)) << 2) | guess);
    }
    Var(best);
  }
};

class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  bool done() const { return at_ == n_; }
  // At the end this gives 0, just like a real zero byte, so Decode asks remaining() first.
  std::uint8_t Peek() const { return at_ < n_ ? p_[at_] : 0; }
  std::size_t remaining() const { return n_ - at_; }
  std::uint8_t U8() {
    if (at_ >= n_) return Fail();
    return p_[at_++];
  }
  std::uint64_t Fixed(int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
  }
  // Ten bytes are enough for 64 bits; if the tenth still says that more follow, the read fails.
  std::uint64_t Var() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      v |= static_cast<std::uint64_t>(b & 0x7fu) << shift;
      if (!(b & 0x80u)) return v;
    }
    return Fail();
  }
  float F32() { return FromBits(static_cast<std::uint32_t>(Fixed(4))); }
  bool Text(std::string& s, std::size_t max) {
    const std::uint64_t n = Var();
    // The length is held against the bytes left before anything is copied. Adding it to at_
    // instead could wrap for a huge length.
    if (!ok_ || n > max || n > n_ - at_) return Fail() != 0;
    s.assign(reinterpret_cast<const char*>(p_ + at_), static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  float Real(float scale) {
    if (at_ < n_ && (p_[at_] & 1u)) {
      if (U8() != 1) return static_cast<float>(Fail());
      return F32();
    }
    const std::uint64_t v = Var() >> 1;
    if (v > 0xffffffffULL) return static_cast<float>(Fail());
    return static_cast<float>(Unzig(static_cast<std::uint32_t>(v))) / scale;
  }
  float Stick(const StickPast& past) {
    const std::uint64_t v = Var();
    const auto guess = static_cast<std::uint32_t>(v & 3u);
    if ((v >> 2) > 0xffffffffULL || (guess == 3 && !past.unitOf)) return static_cast<float>(Fail());
    const std::int32_t k = Unzig(static_cast<std::uint32_t>(v >> 2));
    if (guess == 0) return static_cast<float>(k) / kStickSteps;
    return FromBits(StickGuess(guess, past) + static_cast<std::uint32_t>(k));
  }
  // Moves to the end, so later reads fail too and give 0. Callers can read several fields in a row
  // and ask ok() once.
  std::uint8_t Fail() {
    ok_ = false;
    at_ = n_;
    return 0;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_, at_ = 0;
  bool ok_ = true;
};

// What a frame changed from the last (exact bits): 0 when it repeats it.
std::uint8_t ChangeBits(const ReplayFrame& f, const ReplayFrame& last) {
  const platform::Input::Snapshot &in = f.input, &was = last.input;
  const auto moved = [](platform::Vector2 a, platform::Vector2 b) {
    return BitsOf(a.x) != BitsOf(b.x) || BitsOf(a.y) != BitsOf(b.y);
  };
  std::uint8_t bits = 0;
  if (BitsOf(f.dt) != BitsOf(last.dt)) bits |= kDt;
  if (f.screenWidth != last.screenWidth || f.screenHeight != last.screenHeight) bits |= kScreen;
  if (moved(in.joystick, was.joystick)) bits |= kStick;
  if (moved(in.pointerPosition, was.pointerPosition) || in.pointerDown || in.pointerUp || in.pointerHeld != was.pointerHeld)
    bits |= kPointer;
  if (in.keysDown || in.keysHeld != was.keysHeld) bits |= kKeys;
  if (!in.text.empty()) bits |= kText;
  if (f.background >= 0) bits |= kBackground;
  return bits;
}

// A frame that changed something: its bits, then only those fields.
void WriteFrame(Writer& w, const ReplayFrame& f, const ReplayFrame& last, const ReplayFrame& before, std::uint8_t bits) {
  const platform::Input::Snapshot &in = f.input, &was = last.input;
  w.U8(bits);
  if (bits & kDt) w.Real(f.dt, 10000.0f);
  if (bits & kScreen) {
    w.Var(f.screenWidth);
    w.Var(f.screenHeight);
  }
  if (bits & kStick) {
    // x goes before y, as y may be guessed from it. ReadFrame has to pass the same past values or
    // its guesses would differ.
    w.Stick(in.joystick.x, {was.joystick.x, before.input.joystick.x});
    w.Stick(in.joystick.y, {was.joystick.y, before.input.joystick.y, &in.joystick.x});
  }
  if (bits & kPointer) {
    w.U8(static_cast<std::uint8_t>((in.pointerDown ? 1 : 0) | (in.pointerUp ? 2 : 0) | (in.pointerHeld ? 4 : 0)));
    w.Real(in.pointerPosition.x, 4.0f);
    w.Real(in.pointerPosition.y, 4.0f);
  }
  if (bits & kKeys) {
    w.Var(in.keysDown);
    w.Var(in.keysHeld);
  }
  if (bits & kText) w.Text(in.text);
  if (bits & kBackground) w.U8(static_cast<std::uint8_t>(f.background));
}

// The last frame again: what lasts (the stick, held keys, the screen), none
// of what happens once (a press, a key going down, text, the background).
void Repeat(ReplayFrame& f, const ReplayFrame& last) {
  f = last;
  f.input.pointerDown = f.input.pointerUp = false;
  f.input.keysDown = 0;
  f.input.text.clear();
  f.background = -1;
}

bool ReadFrame(Reader& r, ReplayFrame& f, const ReplayFrame& last, const ReplayFrame& before) {
  Repeat(f, last);
  const std::uint8_t bits = r.U8();
  // Decode handles a leading 0 itself, so 0 here means that the data ran out.
  if (bits == 0 || (bits & 0x80u)) return false;
  if (bits & kDt) f.dt = r.Real(10000.0f);
  if (bits & kScreen) {
    const std::uint64_t w = r.Var(), h = r.Var();
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    f.screenWidth = static_cast<std::uint16_t>(w);
    f.screenHeight = static_cast<std::uint16_t>(h);
  }
  if (bits & kStick) {
    f.input.joystick.x = r.Stick({last.input.joystick.x, before.input.joystick.x});
    f.input.joystick.y = r.Stick({last.input.joystick.y, before.input.joystick.y, &f.input.joystick.x});
  }
  if (bits & kPointer) {
    const std::uint8_t p = r.U8();
    if (p > 7) return false;
    f.input.pointerDown = p & 1u;
    f.input.pointerUp = p & 2u;
    f.input.pointerHeld = p & 4u;
    f.input.pointerPosition.x = r.Real(4.0f);
    f.input.pointerPosition.y = r.Real(4.0f);
  }
  if (bits & kKeys) {
    f.input.keysDown = r.Var();
    f.input.keysHeld = r.Var();
  }
  if ((bits & kText) && !r.Text(f.input.text, platform::Input::kMaxTextPerFrame)) return false;
  if (bits & kBackground) {
    const std::uint8_t b = r.U8();
    if (b > 1) return false;
    f.background = static_cast<std::int8_t>(b);
  }
  // Time steps the frame loop could have made: finite, not negative, at most a second.
  if (!(f.dt >= 0.0f && f.dt <= 1.0f)) return false;
  const auto finite = [](platform::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  // Failed reads leave zeros that could pass the other tests, hence ok(). The stick's length may
  // be 1, and the small excess leaves room for rounding on the rim.
  return r.ok() && finite(f.input.joystick) && finite(f.input.pointerPosition) &&
         f.input.joystick.sqrMagnitude() <= 1.0001f;
}

void WriteFailures(Writer& w, const std::vector<int>& v) {
  w.Var(v.size());
  for (int c : v) w.Fixed(static_cast<std::uint32_t>(c), 4);
}

bool ReadFailures(Reader& r, std::vector<int>& v) {
  const std::uint64_t n = r.Var();
  if (n > kMaxFailures) return false;
  v.clear();
  for (std::uint64_t i = 0; i < n && r.ok(); ++i) v.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4))));
  return r.ok();
}

}  // namespace

std::string ReplayFile::Describe(Error e, std::uint32_t version) {
  switch (e) {
    case Error::None: return "a replay";
    case Error::NotAReplay: return "not a replay file";
    case Error::Truncated: return "the replay is cut short (truncated)";
    case Error::Checksum: return "the replay fails its checksum (the file was changed or damaged)";
    case Error::Version:
      return "the replay was written in format version " + std::to_string(version) + "; this build reads versions " +
             std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion);
    case Error::Malformed: return "the replay's contents are malformed";
  }
  return "not a replay file";
}

std::vector<std::uint8_t> ReplayFile::Encode(const Cut* cut) const {
  // A cut keeps only the first frames, with its own watchFrom, hash and game time; the settings
  // and the save stay as they are.
  const std::size_t count = cut ? std::min(cut->frames, frames.size()) : frames.size();
  Writer w;
  w.bytes.insert(w.bytes.end(), kMagic, kMagic + 8);
  w.Fixed(kFormatVersion, 4);
  w.Fixed(0, 8);  // the length, filled in below
  w.Text(gameVersion);
  w.Fixed(contentHash, 8);
  w.Fixed(seed, 8);
  w.Fixed(static_cast<std::uint32_t>(startLevel), 4);
  w.Fixed(static_cast<std::uint32_t>(levels), 4);
  w.Text(daily);
  w.Text(today);
  w.Var(cut ? cut->watchFrom : watchFrom);
  w.U8(static_cast<std::uint8_t>((adverts ? 1 : 0) | (advertsCloseByThemselves ? 2 : 0)));
  w.F32(ads.initSeconds);
  w.F32(ads.loadSeconds);
  w.F32(ads.fillRate);
  w.F32(ads.interstitialSeconds);
  w.F32(ads.rewardedSeconds);
  w.Fixed(ads.seed, 8);
  WriteFailures(w, ads.loadFailures);
  WriteFailures(w, ads.displayFailures);
  w.Var(static_cast<std::uint32_t>(startInterstitialLevel));
  w.Var(startSave.size());
  w.bytes.insert(w.bytes.end(), startSave.begin(), startSave.end());

  // Frames that repeat the last are written as one 0 and how many more follow.
  w.Var(count);
  // Stands in for the frames before the first. Decode starts from the same default, so new
  // defaults in ReplayFrame would change what existing files mean.
  const ReplayFrame none;
  for (std::size_t i = 0; i < count;) {
    const ReplayFrame& last = i > 0 ? frames[i - 1] : none;
    const std::uint8_t bits = ChangeBits(frames[i], last);
    if (bits) {
      WriteFrame(w, frames[i], last, i > 1 ? frames[i - 2] : none, bits);
      ++i;
      continue;
    }
    // Frames in a run all equal the one before it, so each is compared with that one. Three
    // repeats are written as 0 and 2.
    std::size_t run = 1;
    while (i + run < count && ChangeBits(frames[i + run], last) == 0) ++run;
    w.U8(0);
    w.Var(run - 1);
    i += run;
  }
  // The checkpoints must be in frame order: the count stops at the first one past the end, and
  // each frame is stored as its distance from the one before, so 100 and 250 become 100 and 150.
  std::size_t marks = 0;
  while (marks < checkpoints.size() && checkpoints[marks].frame <= count) ++marks;
  w.Var(marks);
  std::uint32_t at = 0;
  for (std::size_t m = 0; m < marks; ++m) {
    const ReplayCheckpoint& c = checkpoints[m];
    w.Var(c.frame - at);
    at = c.frame;
    w.F32(c.gameTime);
    w.Fixed(c.hash, 8);
  }
  w.Fixed(cut ? cut->hash : finalHash, 8);
  w.F32(cut ? cut->gameTime : finalGameTime);

  // The length includes the checksum's own 8 bytes and is filled in before the checksum is taken,
  // which covers it.
  const std::uint64_t length = w.bytes.size() + 8;
  for (int i = 0; i < 8; ++i) w.bytes[12 + i] = static_cast<std::uint8_t>((length >> (8 * i)) & 0xffu);
  w.Fixed(Fnv(w.bytes.data(), w.bytes.size()), 8);
  return std::move(w.bytes);
}

// Fills out as it reads, so after an error it may hold part of a file. The version, if asked for,
// is set once the preamble is read, even when a later test fails.
ReplayFile::Error ReplayFile::Decode(const std::uint8_t* data, std::size_t size, ReplayFile& out,
                                     std::uint32_t* version) {
  if (size < 8 || std::memcmp(data, kMagic, 8) != 0) {
    // The start of a replay, cut short, is still a replay.
    return size > 0 && size < 8 && std::memcmp(data, kMagic, size) == 0 ? Error::Truncated : Error::NotAReplay;
  }
  if (size < kPreamble + 8) return Error::Truncated;
  Reader pre(data + 8, kPreamble - 8);
  const auto format = static_cast<std::uint32_t>(pre.Fixed(4));
  const std::uint64_t length = pre.Fixed(8);
  if (version) *version = format;
  if (length < kPreamble + 8) return Error::Malformed;
  if (size < length) return Error::Truncated;
  // The checksum is tested before the version, so a damaged version number is reported as damage
  // and not as another format.
  if (size > length || Fnv(data, size - 8) != Reader(data + size - 8, 8).Fixed(8)) return Error::Checksum;
  if (format < kOldestFormatVersion || format > kFormatVersion) return Error::Version;

  Reader r(data + kPreamble, size - kPreamble - 8);
  if (!r.Text(out.gameVersion, kMaxText)) return Error::Malformed;
  out.contentHash = r.Fixed(8);
  out.seed = r.Fixed(8);
  out.startLevel = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4)));
  out.levels = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4)));
  if (!r.Text(out.daily, 10) || !r.Text(out.today, 10)) return Error::Malformed;
  const std::uint64_t watchFrom = r.Var();
  const std::uint8_t adFlags = r.U8();
  out.adverts = adFlags & 1u;
  out.advertsCloseByThemselves = adFlags & 2u;
  out.ads.initSeconds = r.F32();
  out.ads.loadSeconds = r.F32();
  out.ads.fillRate = r.F32();
  out.ads.interstitialSeconds = r.F32();
  out.ads.rewardedSeconds = r.F32();
  out.ads.seed = r.Fixed(8);
  if (!ReadFailures(r, out.ads.loadFailures) || !ReadFailures(r, out.ads.displayFailures)) return Error::Malformed;
  // The operator's configuration can hold back interstitials to a later level
  // (at most 1000000); a version 2 file did not say, and played them from the first.
  const std::uint64_t fromLevel = format >= 3 ? r.Var() : 0;
  if (fromLevel > 1000000) return Error::Malformed;
  out.startInterstitialLevel = static_cast<std::int32_t>(fromLevel);
  const auto finite = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 3600.0f; };
  // The fill rate's tests are negated so that a NaN, for which both comparisons are false, is
  // refused.
  if (adFlags > 3 || !finite(out.ads.initSeconds) || !finite(out.ads.loadSeconds) || !(out.ads.fillRate >= 0.0f) ||
      !(out.ads.fillRate <= 1.0f) || !finite(out.ads.interstitialSeconds) || !finite(out.ads.rewardedSeconds) ||
      out.levels < 1 || out.levels > 1000 || out.startLevel < -1 || out.startLevel > 100000)
    return Error::Malformed;
  std::string save;
  if (!r.Text(save, kMaxSave)) return Error::Malformed;
  out.startSave.assign(save.begin(), save.end());

  const std::uint64_t count = r.Var();
  // watchFrom comes earlier in the file than the count, so it can only be tested here.
  if (!r.ok() || count > kMaxFrames || watchFrom > count) return Error::Malformed;
  out.watchFrom = static_cast<std::uint32_t>(watchFrom);
  out.frames.clear();
  const ReplayFrame none;
  while (out.frames.size() < count) {
    const std::size_t n = out.frames.size();
    const ReplayFrame& last = n > 0 ? out.frames[n - 1] : none;
    const ReplayFrame& before = n > 1 ? out.frames[n - 2] : none;
    // A separate frame, not a place in out.frames, because growing that vector can move what last
    // and before refer to.
    ReplayFrame f;
    if (r.remaining() > 0 && r.Peek() == 0) {
      r.U8();
      const std::uint64_t more = r.Var();
      // A run adds more + 1 frames: with 10 in all and 7 read, more can be 2 at most.
      if (!r.ok() || more >= count - out.frames.size()) return Error::Malformed;
      Repeat(f, last);
      out.frames.insert(out.frames.end(), static_cast<std::size_t>(more) + 1, f);
    } else {
      if (!ReadFrame(r, f, last, before)) return Error::Malformed;
      out.frames.push_back(f);
    }
  }
  const std::uint64_t marks = r.Var();
  // A checkpoint can stand at any frame from 0 to count, hence the one extra.
  if (!r.ok() || marks > count + 1) return Error::Malformed;
  out.checkpoints.clear();
  std::uint64_t at = 0;
  for (std::uint64_t i = 0; i < marks; ++i) {
    ReplayCheckpoint c;
    at += r.Var();
    if (at > count) return Error::Malformed;
    c.frame = static_cast<std::uint32_t>(at);
    c.gameTime = r.F32();
    c.hash = r.Fixed(8);
    out.checkpoints.push_back(c);
  }
  out.finalHash = r.Fixed(8);
  out.finalGameTime = r.F32();
  // Bytes left over between the last field and the checksum also make the file malformed.
  if (!r.ok() || !r.done()) return Error::Malformed;
  return Error::None;
}

}  // namespace swarmfall
