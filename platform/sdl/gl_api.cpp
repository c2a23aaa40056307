/*
 * Looks up each listed GL function through SDL and stores it in a pointer of the same name,
 * stopping at the first one not found.
 */
#include "platform/sdl/gl_api.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace platform::gl {

#define PLATFORM_GL_DEFINE(type, name) type name = nullptr;
PLATFORM_GL_FUNCTIONS(PLATFORM_GL_DEFINE)
#undef PLATFORM_GL_DEFINE

bool Load(const char** missing) {
#define PLATFORM_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));             \
  if (!name) {                                                             \
    if (missing) *missing = #name;                                         \
    return false;                                                          \
  }
  PLATFORM_GL_FUNCTIONS(PLATFORM_GL_LOAD)
#undef PLATFORM_GL_LOAD
  return true;
}

// OpenGL ES contexts name themselves in the version string; a null string, as with no current
// context, gives false.
bool IsDesktop() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v && std::strstr(v, "OpenGL ES") == nullptr;
}

unsigned GreyTexture(int size, const std::uint8_t* texels, bool repeat) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed bytes: under the default alignment of 4, a size of 5 would be read as 8 bytes
  // a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
  // Only level 0 is uploaded, and the default minifying filter would need mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

}  // namespace platform::gl
