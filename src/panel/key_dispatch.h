#pragma once
// The key dispatch: KeyText to the handler bound to it.

#include "panel/panel.h"

namespace cat940 {

void DispatchKey(Panel& p);

}  // namespace cat940
