/*
 * Applies the loading style and colour to the image on the same object in Awake, in Start and in
 * the first Update, so settings changed between those calls still count, then disables itself.
 */
#include "shell/load_black_image.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_elements.h"
#include "shell/sa.h"
#include "shell/settings_data.h"

using namespace platform;

namespace swarmfall {

void LoadBlackImage::Awake() { Apply(); }
void LoadBlackImage::Start() { Apply(); }

void LoadBlackImage::Update() {
  Apply();
  SetEnabled(false);
}

void LoadBlackImage::Apply() {
  Image* image = gameObject()->GetComponent<Image>();
  if (!image) return;
  const SettingsData::LoadSettings& s = SA::Settings().loadSettings;
  image->SetEnabled(s.loadingStyle == SettingsData::LoadingStyle::black);
  image->color = s.loadingColor;
}

}  // namespace swarmfall
