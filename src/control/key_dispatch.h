// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key dispatch: KeyText to the handler bound to it.

#include <string_view>

#include "panel/panel.h"

namespace cat940 {

using KeyHandler = void (*)(Panel&);

// A handler with the name it goes by (for messages and tests); empty for a key that is ignored.
struct KeyBinding {
  KeyHandler handler = nullptr;
  std::string_view name;
};

// The binding of KeyText in the present state.
KeyBinding BindingFor(const Panel& p);
// Calls the handler bound to KeyText, if any.
void DispatchKey(Panel& p);

}  // namespace cat940
