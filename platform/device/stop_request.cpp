#include "platform/device/stop_request.h"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {
// Written by the handler, read by the loop: nothing else is safe in a handler.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }
}  // namespace

void StopRequest::Install() {
#ifndef __EMSCRIPTEN__
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
#endif
}

bool StopRequest::requested() { return stopSignal != 0; }

int StopRequest::signalNumber() { return static_cast<int>(stopSignal); }

void StopRequest::Clear() { stopSignal = 0; }

}  // namespace platform
