/*
 * Carries out the device requests through SDL: rumble on game controllers, opening a web address,
 * and a modal message box. Failures of the last two are logged, and ShowAlert also reports its own
 * through the callback, which runs before it returns.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/log/log.h"

namespace platform {

void SdlDevice::Vibrate(int milliseconds, float amplitude) {
  auto strength = static_cast<Uint16>(std::clamp(amplitude, 0.0f, 1.0f) * 65535.0f);
  auto ms = static_cast<Uint32>(std::max(milliseconds, 0));
  // A joystick that is no opened game controller yields null here and is skipped.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
      SDL_GameControllerRumble(c, strength, strength, ms);
}

void SdlDevice::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("device: cannot open " + url + ": " + SDL_GetError());
}

void SdlDevice::ShowAlert(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, std::function<void(int)> onChoice) {
  std::vector<SDL_MessageBoxButtonData> data;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SDL_MessageBoxButtonData b{};
    // The id is the index in `buttons`, and that index is what onChoice receives.
    b.buttonid = static_cast<int>(i);
    b.text = buttons[i].c_str();
    if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // No Escape button: Escape and the close box report a dismissal, not a choice.
    data.push_back(b);
  }
  // The box only borrows pointers to the strings and to `data`, so `data` must be complete by now.
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int chosen = Device::kAlertDismissed;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    Log::Warning("device: no message box (" + std::string(SDL_GetError()) + "): " + title);
    chosen = Device::kAlertUnavailable;
  }
  // SDL reports a closed box as a negative id; only the failure value set above keeps its own
  // meaning.
  if (chosen < 0 && chosen != Device::kAlertUnavailable) chosen = Device::kAlertDismissed;
  if (onChoice) onChoice(chosen);
}

}  // namespace platform
