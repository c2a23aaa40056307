// Swarmfall: the command line, then either a window or a headless run.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/run_loop.h"
#include "app/run_options.h"
#include "app/window_runner.h"

#ifndef SWARMFALL_CONTENT_DIR
#define SWARMFALL_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
  swarmfall::RunOptions o;
  o.contentDir = SWARMFALL_CONTENT_DIR;
  CLI::App cli{"Swarmfall - steer through the horde, survive until the finish time."};
  cli.add_flag("--headless", o.headless, "run without a window; prints the JSON report");
  cli.add_flag("--autopilot", o.autopilot, "the autopilot plays");
  cli.add_option("--input-script", o.inputScript, "file of timed joystick vectors and taps")->check(CLI::ExistingFile);
  cli.add_option("--seed", o.seed, "random seed");
  cli.add_option("--level", o.level, "start at save level L (0 = the first level)")->check(CLI::NonNegativeNumber);
  cli.add_option("--levels", o.levels, "play K levels in a row (headless)")->check(CLI::PositiveNumber);
  cli.add_option("--max-seconds", o.maxSeconds, "stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", o.dataDir, "where the save file goes");
  cli.add_option("--report", o.reportFile, "where the report goes (default: standard output)");
  cli.add_option("--screenshot", o.screenshot, "write a PNG after --frames frames");
  cli.add_option("--frames", o.frames, "frames to run before the screenshot")->check(CLI::NonNegativeNumber);
  cli.add_option("--content", o.contentDir, "content folder");
  cli.add_option("--size", o.height, "window height in pixels (width follows 9:16)")->check(CLI::Range(320, 4000));
  cli.add_flag("--verbose", o.verbose, "print the game's log lines in headless runs");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  o.width = o.height * 9 / 16;
  if (!o.screenshot.empty() && o.frames <= 0) o.frames = 120;

  // A screenshot always draws, also with --headless (offscreen).
  if (!o.headless || !o.screenshot.empty()) {
    int code = 0;
    if (swarmfall::RunWindow(o, code)) return code;
    std::fprintf(stderr, "swarmfall: no display available; running headless instead\n");
    o.headless = true;
  }
  return swarmfall::RunHeadless(o);
}
