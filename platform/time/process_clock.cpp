#include "platform/time/process_clock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace platform {

namespace {

// The kernel's record of when this process started, in seconds on the boot
// clock; < 0 when it cannot be read.
double KernelStartSeconds() {
#if defined(__linux__)
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1.0;
  char line[1024];
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = '\0';
  // Field 22 (starttime, in clock ticks since boot); the name in field 2 may
  // hold spaces and brackets, so count from its closing bracket (field 3 on).
  const char* p = std::strrchr(line, ')');
  if (!p) return -1.0;
  int field = 2;
  unsigned long long ticks = 0;
  for (; *p && field < 22; ++p)
    if (*p == ' ') ++field;
  if (field != 22 || std::sscanf(p, "%llu", &ticks) != 1) return -1.0;
  const long hz = sysconf(_SC_CLK_TCK);
  return hz > 0 ? static_cast<double>(ticks) / static_cast<double>(hz) : -1.0;
#else
  return -1.0;
#endif
}

double BootClockSeconds() {
#if defined(__linux__)
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return -1.0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#else
  return -1.0;
#endif
}

struct StartMark {
  std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
  double loadedAfter = 0.0;  ///< s from the kernel's start to this mark (the program's loading)
  StartMark() {
    const double kernel = KernelStartSeconds(), now = BootClockSeconds();
    if (kernel >= 0.0 && now >= kernel) loadedAfter = now - kernel;
  }
};

const StartMark& Mark() {
  static const StartMark mark;
  return mark;
}

// Taken during static set-up, before main.
const StartMark& earlyMark = Mark();

}  // namespace

double ProcessClock::SecondsSinceStart() {
  const StartMark& m = Mark();
  return m.loadedAfter + std::chrono::duration<double>(std::chrono::steady_clock::now() - m.at).count();
}

}  // namespace platform
