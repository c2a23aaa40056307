#pragma once
// Seconds since the process started, for start-up figures (time to the first
// frame). Where the system tells when the process began (Linux's /proc), the
// program's loading counts too; elsewhere the clock starts with the program's
// own static set-up.
namespace platform {

class ProcessClock {
 public:
  static double SecondsSinceStart();
};

}  // namespace platform
