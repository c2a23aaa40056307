/*
 * Saves a bought module as its index and level; an unbought one adds nothing.
 */
#include "progression/module.h"

#include "session/save_data.h"
#include "shell/sa.h"

namespace swarmfall {

void Module::Save() const {
  if (bought) SA::SaveData().moduleDatas.Add({index, level});
}

}  // namespace swarmfall
