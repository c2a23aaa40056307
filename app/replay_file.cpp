#include "app/replay_file.h"

#include <cmath>
#include <cstring>

namespace swarmfall {

namespace {

constexpr char kMagic[8] = {'S', 'W', 'F', 'R', 'E', 'P', 'L', 'Y'};
constexpr std::size_t kPreamble = 8 + 4 + 8;  ///< magic, format version, file length
constexpr std::size_t kMaxText = 1u << 10;
constexpr std::size_t kMaxSave = 4u << 20;
constexpr std::size_t kMaxFailures = 256;

enum FrameBits : std::uint8_t {
  kDt = 1, kScreen = 2, kStick = 4, kPointer = 8, kKeys = 16, kText = 32, kBackground = 64,
};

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

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void Fixed(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) bytes.push_back(static_cast<std::uint8_t>(v & 0xffu));
  }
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
    const float scaled = v * scale;
    if (std::fabs(scaled) < 1048576.0f) {
      const auto k = static_cast<std::int32_t>(scaled);
      if (static_cast<float>(k) / scale == v && BitsOf(static_cast<float>(k) / scale) == BitsOf(v)) {
        const auto zig = (static_cast<std::uint32_t>(k) << 1) ^ static_cast<std::uint32_t>(k >> 31);
        Var(static_cast<std::uint64_t>(zig) << 1);
        return;
      }
    }
    U8(1);
    F32(v);
  }
};

class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  bool done() const { return at_ == n_; }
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
  std::uint64_t Var() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      v |= static_cast<std::uint64_t>(b & 0x7fu) << shift;
      if (!(b & 0x80u)) return v;
    }
    return Fail();
  }
  float F32() {
    const auto u = static_cast<std::uint32_t>(Fixed(4));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  bool Text(std::string& s, std::size_t max) {
    const std::uint64_t n = Var();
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
    const auto zig = static_cast<std::uint32_t>(v);
    const auto k = static_cast<std::int32_t>((zig >> 1) ^ (~(zig & 1u) + 1u));
    return static_cast<float>(k) / scale;
  }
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

void WriteFrame(Writer& w, const ReplayFrame& f, const ReplayFrame& last) {
  const platform::Input::Snapshot &in = f.input, &was = last.input;
  std::uint8_t bits = 0;
  if (BitsOf(f.dt) != BitsOf(last.dt)) bits |= kDt;
  if (f.screenWidth != last.screenWidth || f.screenHeight != last.screenHeight) bits |= kScreen;
  if (!(in.joystick == was.joystick)) bits |= kStick;
  if (!(in.pointerPosition == was.pointerPosition) || in.pointerDown || in.pointerUp || in.pointerHeld != was.pointerHeld)
    bits |= kPointer;
  if (in.keysDown || in.keysHeld != was.keysHeld) bits |= kKeys;
  if (!in.text.empty()) bits |= kText;
  if (f.background >= 0) bits |= kBackground;
  w.U8(bits);
  if (bits & kDt) w.Real(f.dt, 10000.0f);
  if (bits & kScreen) {
    w.Var(f.screenWidth);
    w.Var(f.screenHeight);
  }
  if (bits & kStick) {
    w.Real(in.joystick.x, 4096.0f);
    w.Real(in.joystick.y, 4096.0f);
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

bool ReadFrame(Reader& r, ReplayFrame& f, const ReplayFrame& last) {
  f = last;
  f.input.pointerDown = f.input.pointerUp = false;
  f.input.keysDown = 0;
  f.input.text.clear();
  f.background = -1;
  const std::uint8_t bits = r.U8();
  if (bits & 0x80u) return false;
  if (bits & kDt) f.dt = r.Real(10000.0f);
  if (bits & kScreen) {
    const std::uint64_t w = r.Var(), h = r.Var();
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    f.screenWidth = static_cast<std::uint16_t>(w);
    f.screenHeight = static_cast<std::uint16_t>(h);
  }
  if (bits & kStick) {
    f.input.joystick.x = r.Real(4096.0f);
    f.input.joystick.y = r.Real(4096.0f);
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
      return "the replay was written in format version " + std::to_string(version) + "; this build reads version " +
             std::to_string(kFormatVersion);
    case Error::Malformed: return "the replay's contents are malformed";
  }
  return "not a replay file";
}

std::vector<std::uint8_t> ReplayFile::Encode() const {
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
  w.U8(static_cast<std::uint8_t>((adverts ? 1 : 0) | (advertsCloseByThemselves ? 2 : 0)));
  w.F32(ads.initSeconds);
  w.F32(ads.loadSeconds);
  w.F32(ads.fillRate);
  w.F32(ads.interstitialSeconds);
  w.F32(ads.rewardedSeconds);
  w.Fixed(ads.seed, 8);
  WriteFailures(w, ads.loadFailures);
  WriteFailures(w, ads.displayFailures);
  w.Var(startSave.size());
  w.bytes.insert(w.bytes.end(), startSave.begin(), startSave.end());

  w.Var(frames.size());
  ReplayFrame last;
  for (const ReplayFrame& f : frames) {
    WriteFrame(w, f, last);
    last = f;
  }
  w.Var(checkpoints.size());
  std::uint32_t at = 0;
  for (const ReplayCheckpoint& c : checkpoints) {
    w.Var(c.frame - at);
    at = c.frame;
    w.F32(c.gameTime);
    w.Fixed(c.hash, 8);
  }
  w.Fixed(finalHash, 8);
  w.F32(finalGameTime);

  const std::uint64_t length = w.bytes.size() + 8;
  for (int i = 0; i < 8; ++i) w.bytes[12 + i] = static_cast<std::uint8_t>((length >> (8 * i)) & 0xffu);
  w.Fixed(Fnv(w.bytes.data(), w.bytes.size()), 8);
  return std::move(w.bytes);
}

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
  if (size > length || Fnv(data, size - 8) != Reader(data + size - 8, 8).Fixed(8)) return Error::Checksum;
  if (format != kFormatVersion) return Error::Version;

  Reader r(data + kPreamble, size - kPreamble - 8);
  if (!r.Text(out.gameVersion, kMaxText)) return Error::Malformed;
  out.contentHash = r.Fixed(8);
  out.seed = r.Fixed(8);
  out.startLevel = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4)));
  out.levels = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Fixed(4)));
  if (!r.Text(out.daily, 10)) return Error::Malformed;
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
  const auto finite = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 3600.0f; };
  if (adFlags > 3 || !finite(out.ads.initSeconds) || !finite(out.ads.loadSeconds) || !(out.ads.fillRate >= 0.0f) ||
      !(out.ads.fillRate <= 1.0f) || !finite(out.ads.interstitialSeconds) || !finite(out.ads.rewardedSeconds) ||
      out.levels < 1 || out.levels > 1000 || out.startLevel < -1 || out.startLevel > 100000)
    return Error::Malformed;
  std::string save;
  if (!r.Text(save, kMaxSave)) return Error::Malformed;
  out.startSave.assign(save.begin(), save.end());

  const std::uint64_t count = r.Var();
  if (!r.ok() || count > kMaxFrames || count > r.remaining()) return Error::Malformed;  // a byte a frame at least
  out.frames.clear();
  ReplayFrame last;
  for (std::uint64_t i = 0; i < count; ++i) {
    ReplayFrame f;
    if (!ReadFrame(r, f, last)) return Error::Malformed;
    out.frames.push_back(f);
    last = out.frames.back();
  }
  const std::uint64_t marks = r.Var();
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
  if (!r.ok() || !r.done()) return Error::Malformed;
  return Error::None;
}

}  // namespace swarmfall
