#include "platform/analytics/json_text.h"

#include <charconv>
#include <cmath>

#include <nlohmann/detail/conversions/to_chars.hpp>

namespace platform {

namespace {

// How many continuation bytes a lead byte takes, and the range its first
// continuation must fall in (the well-formed UTF-8 sequences: no overlong
// forms, no surrogates, nothing past U+10FFFF). 0: not a lead byte.
struct Lead {
  int more;
  unsigned char lo, hi;
};

Lead LeadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  if (c <= 0x1F) {
    static const char hex[] = "0123456789abcdef";
    const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
    out.append(u, sizeof u);
    return;
  }
  out += static_cast<char>(c);
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view s) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      AppendEscaped(out, b);
      ++i;
      continue;
    }
    const Lead lead = LeadOf(b);
    if (lead.more == 0) {  // a byte that starts nothing: replaced, and passed
      out += kReplacement;
      ++i;
      continue;
    }
    // A sequence cut short is replaced as a whole; the byte that broke it
    // is read again as the start of what follows.
    std::size_t n = 1;
    bool whole = true;
    for (; n <= static_cast<std::size_t>(lead.more); ++n) {
      if (i + n >= s.size()) {
        whole = false;
        break;
      }
      const auto c = static_cast<unsigned char>(s[i + n]);
      const unsigned char lo = n == 1 ? lead.lo : 0x80, hi = n == 1 ? lead.hi : 0xBF;
      if (c < lo || c > hi) {
        whole = false;
        break;
      }
    }
    if (whole) out.append(s.data() + i, n);
    else out += kReplacement;
    i += n;
  }
  out += '"';
}

void JsonText::AppendInt(std::string& out, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void JsonText::AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // The library's own shortest-form printer, so these bytes are its bytes.
  char buf[64];
  char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

}  // namespace platform
