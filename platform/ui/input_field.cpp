// InputField (declared with the other UI elements in ui_elements.h).
#include "platform/ui/ui_elements.h"

namespace platform {

namespace {
// Bytes of the last UTF-8 character of `s` (0 for an empty string).
std::size_t LastCharacterBytes(const std::string& s) {
  std::size_t n = s.size();
  if (n == 0) return 0;
  std::size_t i = n - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return n - i;
}

std::size_t Characters(const std::string& s) {
  std::size_t count = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}
}  // namespace

void InputField::Type(std::string_view typed) {
  for (std::size_t i = 0; i < typed.size(); ++i) {
    char c = typed[i];
    if (c == '\b') {
      text.resize(text.size() - LastCharacterBytes(text));
      continue;
    }
    if (c == '\n' || c == '\r') {
      if (onSubmit) onSubmit(text);
      Focus(false);
      return;
    }
    if (static_cast<unsigned char>(c) < 0x20) continue;  // other control characters
    if (contentType == ContentType::IntegerNumber) {
      bool digit = c >= '0' && c <= '9';
      bool sign = c == '-' && text.empty();
      if (!digit && !sign) continue;
    }
    bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!continuation && characterLimit > 0 && Characters(text) >= characterLimit) {
      // Skip the whole character, continuation bytes included.
      while (i + 1 < typed.size() && (static_cast<unsigned char>(typed[i + 1]) & 0xC0) == 0x80) ++i;
      continue;
    }
    text += c;
  }
}

void InputField::Focus(bool on) {
  if (focused == on) return;
  focused = on;
  if (!on && onEndEdit) onEndEdit(text);
}

}  // namespace platform
