#pragma once
// A dialog drawn in the application's own UI, standing in for the phone's
// native alert: a title, a message and up to three buttons on a card over a
// dimmed screen. It lives on its own canvas above the scenes and their fades
// and survives scene changes. The buttons are named "btn_alert_0", "btn_alert_1",
// ... in the order given; the one used closes the dialog and is reported.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class GameObject;
class Text;
class World;

class AlertDialog : public Component {
 public:
  static constexpr int kMaxButtons = 3;

  // Builds the dialog in `world` and makes it the device's alert presenter.
  static AlertDialog* Build(World& world);

  void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
            std::function<void(int)> onChoice);
  bool showing() const;
  void Choose(int index);  ///< as if the button had been used

  void OnDestroy() override;

 private:
  GameObject* panel_ = nullptr;
  Text* title_ = nullptr;
  Text* message_ = nullptr;
  GameObject* buttons_[kMaxButtons] = {};
  Text* labels_[kMaxButtons] = {};
  std::function<void(int)> onChoice_;
};

}  // namespace platform
