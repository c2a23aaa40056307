// Fuzzes the content loader: one content file of the shipped package is
// replaced by the input and the game checks and loads its content as at
// start-up (the whole-package check, the settings, the game scene's builders
// and the level layout). Bad content must end in the one-line refusal, never
// in a crash, a hang or memory taken without bound.
//
// Input: the file's path under content/ on the first line, then its text:
//   levels/level_1.json
//   {"spawn": ...}
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "app/content_check.h"
#include "app/game_app.h"
#include "encounters/spawn_manager.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/setup/engine_setup.h"
#include "platform/storage/storage.h"
#include "session/level_spawn_manager.h"
#include "session/save_data.h"
#include "shell/sa.h"

using namespace platform;
using namespace swarmfall;
namespace fs = std::filesystem;

namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A private copy of the shipped content, and each file's original text.
struct Package {
  std::string dir;
  std::map<std::string, std::string> files;  ///< path under the folder -> text

  Package() {
    dir = fs::temp_directory_path() / ("swarmfall_content_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(SWARMFALL_CONTENT_DIR, dir, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      files[fs::relative(e.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    Resources::SetRoot(dir);
    Resources::SetFailHandler([](const std::string& line) { throw Refused(line); });
    Storage::SetPersistentDataPath(dir + "-data");
    Log::SetSink([](LogLevel, std::string_view) {});
  }
  ~Package() {
    fs::remove_all(dir);
    fs::remove_all(dir + "-data");
  }
  void Put(const std::string& file, const std::string& text) const { std::ofstream(dir + "/" + file) << text; }
};

const Package& package() {
  static const Package p;
  return p;
}

void LoadEverything() {
  SA::Hide::LoadSettings();
  CheckAllContent();
  World world;
  EngineSetup{}.Apply(world);
  BuildGameScene(world);
  // The start-up routine's first step, called here so that a refusal is not lost inside a routine.
  if (LevelSpawnManager::scr) LevelSpawnManager::scr->SpawnLevel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Package& p = package();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string::npos) return -1;
  const std::string file = input.substr(0, newline);
  const auto original = p.files.find(file);
  if (original == p.files.end()) return -1;  // not a file of the package
  p.Put(file, input.substr(newline + 1));
  Resources::ClearCache();
  SA::SaveData() = SaveData{};
  try {
    LoadEverything();
  } catch (const Refused&) {
    // The game stops here with the line and exit code 2. A check interrupted
    // half-way leaves its stand-in registrations behind; the game never goes on.
    SpawnManager::scr = nullptr;
    LevelSpawnManager::scr = nullptr;
  }
  p.Put(file, original->second);
  return 0;
}
