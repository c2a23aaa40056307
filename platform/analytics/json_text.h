#pragma once
// JSON text appended to a caller's buffer, without building a document: the
// analytics logs write each line this way, into one buffer they keep. The
// bytes are the ones the json library's dump() writes for the same values:
// strings escape '"', '\\' and the control characters (\b \f \n \r \t, the
// rest as \u00xx), keep every other character as UTF-8, and put U+FFFD in
// place of a byte that is not valid UTF-8; floats are printed in the
// shortest form that reads back as the same float (83.7, 12.0, 1e+20), and
// a float that is not finite as null.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class JsonText {
 public:
  static void AppendString(std::string& out, std::string_view s);  ///< quoted and escaped
  static void AppendInt(std::string& out, std::int64_t v);
  static void AppendFloat(std::string& out, float v);
};

}  // namespace platform
