// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-reader mode's words for this screen (platform/line_wording.h): the places of the
// frequency line, the states and the notices, and the prompts and notices in plain words.

#include <string>

#include "panel/panel.h"
#include "platform/line_wording.h"

namespace cat940 {

// device_name: cat940's serial device, said at the title.
LineWording SpokenScreen(Program program, const std::string& device_name);

}  // namespace cat940
