#pragma once
// The command line: reads the options into RunOptions and refuses, in one
// line, anything that would otherwise be misread, wrapped or found out only
// after the run (a negative seed, "nan" seconds, a report that cannot be
// written, two sources of steering at once ...). Nothing runs before it says yes.
// The options are one table in command_line.cpp (name, value, usage line,
// kind, bounds, where the value goes): a new option is one row there.
#include <string>

#include "app/run_options.h"

namespace swarmfall {

class CommandLine {
 public:
  enum class Outcome {
    Run,      ///< the options are good
    Help,     ///< --help: `message` is the usage text, exit 0
    Refused,  ///< `message` is one line saying why, exit 2
  };

  static Outcome Parse(int argc, const char* const* argv, RunOptions& options, std::string& message);

  // The content folder as seen from the program: beside it, two folders up
  // (build/<preset>/swarmfall in a checkout), share/swarmfall/content beside
  // bin/ (an installed copy), else the content of the sources it was built
  // from (a build outside the checkout), else "content" under the working folder.
  static std::string DefaultContentDir();

  // Limits the refusals quote.
  static constexpr long long kMaxLevel = 999999;       ///< --level
  static constexpr long long kMaxLevels = 10000;       ///< --levels
  static constexpr double kMaxSeconds = 1000000.0;     ///< --max-seconds (about eleven days of game time)
  static constexpr long long kMaxFrames = 100000000;   ///< --frames
  static constexpr long long kMinSize = 320, kMaxSize = 4000;  ///< --size
};

}  // namespace swarmfall
