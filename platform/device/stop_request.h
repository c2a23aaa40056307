#pragma once
// The operating system asking the program to stop (SIGTERM when a session
// ends or a task manager closes it, SIGINT from a terminal's Ctrl+C). The
// handler only sets a flag; the frame loop reads it and ends the run as a
// quit would, so what a quit writes is written.
//
// Installed before the window opens: the window library then leaves these
// signals to us (it only takes them while their handling is the default).
namespace platform {

class StopRequest {
 public:
  static void Install();
  static bool requested();
  static int signalNumber();  ///< the signal that asked, 0 when none did
  static void Clear();        ///< forgets a request (a test, or a run that handled it)
};

}  // namespace platform
