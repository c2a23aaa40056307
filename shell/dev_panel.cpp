/*
 * Parses the text of the level field and, if it is a whole number from 0 up, writes it straight
 * into the save record shared through SA; the reset path overwrites that same record with a
 * default one.
 */
#include "shell/dev_panel.h"

#include <charconv>
#include <string>

#include "platform/log/log.h"
#include "platform/ui/ui_elements.h"
#include "session/save_data.h"
#include "shell/sa.h"

using namespace platform;

namespace swarmfall {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> DevPanel::ParseLevel(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks matter: a number too large for int sets the error, while "12a" parses as 12 but
  // stops short of the end, so it is refused too.
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void DevPanel::ChangeLevel() {
  // A panel with no field attached reads as empty text, so it ends in the refusal below.
  std::string typed = ipf ? ipf->text : std::string();
  std::optional<int> level = ParseLevel(typed);
  if (!level) {
    Log::Error("SA: DevPanel - not a level number: \"" + typed + "\"");
    return;
  }
  if (*level < 0) {
    Log::Error("SA: DevPanel - a level number cannot be negative: " + std::to_string(*level));
    return;
  }
  SA::SaveData().level = *level;
}

void DevPanel::ResetData() { SA::SaveData() = swarmfall::SaveData(); }

}  // namespace swarmfall
