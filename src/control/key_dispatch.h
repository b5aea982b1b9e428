// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key dispatch: KeyText to the handler bound to it.

#include <string_view>

#include "panel/panel.h"

namespace cat940 {

using KeyHandler = void (*)(Panel&);

// A handler with the name it goes by (for messages and tests); empty for a key that is ignored.
// `refused` is the handler's lock-out (true while it refuses its key), and `own_reason` the
// reason when no state of the panel's makes it (an offset that is already clear).
struct KeyBinding {
  KeyHandler handler = nullptr;
  std::string_view name;
  bool (*refused)(const Panel&) = nullptr;
  std::string_view own_reason = {};
};

// The binding of KeyText in the present state.
KeyBinding BindingFor(const Panel& p);
// Why the panel refuses KeyText now ("lock is on"), or empty when it takes it (or ignores it).
std::string_view RefusalReason(Panel& p);
// Calls the handler bound to KeyText, if any; a refused key's reason goes to the presenter.
void DispatchKey(Panel& p);

}  // namespace cat940
