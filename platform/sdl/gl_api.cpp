/*
 * Defines the GL function pointers and fills them by name through SDL, stopping at the first one
 * that cannot be found.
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

// An ES context has to put "OpenGL ES" in its version string. A null string, as when no context is
// current, gives false.
bool IsDesktop() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v && std::strstr(v, "OpenGL ES") == nullptr;
}

}  // namespace platform::gl
