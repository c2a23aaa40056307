#pragma once
// The window backend: an SDL2 window with OpenGL ES 3.0 drawing, input, a
// sound device and the desktop's stand-ins for phone facilities. This is the
// only code that sees SDL or GL; nothing here knows what game it shows.
//
// Usage (one frame loop):
//
//   platform::Window window;
//   platform::Window::Options wo;                 // 405 x 720, resizable
//   wo.title = "My game";
//   std::string err;
//   if (!window.Open(wo, &err)) { print err; run headless instead; }
//   platform::Renderer renderer;
//   if (!renderer.Init({}, &err)) { print err; ... }
//   auto audio = std::make_shared<platform::SdlAudio>();
//   if (audio->Open(&err)) platform::Audio::SetBackend(audio);   // else stay silent
//   platform::Device::SetBackend(std::make_shared<platform::SdlDevice>());
//
//   while (!window.shouldQuit()) {
//     platform::Input::NewFrame();
//     window.PollEvents();                        // pointer, joystick, keys
//     ui.ProcessPointer(world);
//     if (platform::Input::pointerOverUi()) window.SuppressStick();
//     bool paused;
//     if (window.TakePauseChange(&paused)) world.SendApplicationPause(paused);
//     world.Step(dt);
//     renderer.BeginFrame(window.pixelWidth(), window.pixelHeight());
//     renderer.DrawWorld(world);                  // through Camera::main()
//     renderer.DrawUi(world, &window.stick());
//     renderer.EndFrame();                        // renderer.stats(): draw calls, ms, instances
//     if (screenshotDue) renderer.SavePng(path);  // before Swap
//     window.Swap();
//   }
//
// Screenshots without a display: open with Window::Display::Hidden; where no
// display exists SDL's offscreen driver (EGL) gives the same GL surface.
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/window.h"
