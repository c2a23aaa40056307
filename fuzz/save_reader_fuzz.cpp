// Fuzzes the save file reader with whatever bytes a damaged or hostile
// save.data may hold. It must never crash, never hold more memory than the
// stream's size allows, and whatever it accepts must write back and read the
// same (after the values are put in range, as the game does at start-up).
#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/storage/nrbf_reader.h"
#include "session/save_data.h"
#include "session/save_file.h"

using namespace swarmfall;
using namespace platform;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "save_reader_fuzz: %s\n", what);
  std::abort();
}

void CheckMemoryBound(const std::uint8_t* data, std::size_t size) {
  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  NrbfReader r;
  r.Read(data, size);
  const std::size_t held = __sanitizer_get_current_allocated_bytes() - before;
  if (held > NrbfReader::MemoryLimit(size)) Broken("the reader holds more than the stream's size allows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > SaveFile::kMaxFileBytes) return -1;  // the game never reads a larger file
  CheckMemoryBound(data, size);
  SaveData d;
  if (!SaveFile::Decode(std::vector<std::uint8_t>(data, data + size), d)) return 0;
  d.Sanitize();
  const std::vector<std::uint8_t> written = SaveFile::Encode(d);
  SaveData back;
  if (!SaveFile::Decode(written, back)) Broken("a record the reader took does not read back");
  if (SaveFile::Encode(back) != written) Broken("a record read back writes other bytes");
  if (!back.Sanitize().empty()) Broken("a record put in range is out of range after a round trip");
  return 0;
}
