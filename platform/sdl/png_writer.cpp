// PNG output for screenshots. Debian's libstb-dev ships the writer both as a
// header with its implementation and as libstb.so; compiling the header here
// keeps the build free of an extra library (and works for the web build).
#include <string>
#include <vector>

#include "platform/sdl/renderer.h"
#include "platform/storage/storage.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

bool Renderer::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  // Encoded in memory, then written whole: a full disk leaves no empty or cut file.
  std::vector<std::uint8_t> png;
  auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes,
                                                         bytes + size);
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) return false;
  return Storage::WriteFile(path, png);
}

}  // namespace platform
