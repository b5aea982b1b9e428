// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_keyboard.h"

namespace cat940 {

bool LineKeyboard::Answered(const std::string& key) {
  if (key.size() != 1) return false;
  switch (key[0]) {
    case kSayStatusKey: presenter_.SayStatus(); return true;
    case kRepeatLineKey: presenter_.RepeatLastLine(); return true;
    case kVerbosityKey: presenter_.SwitchVerbosity(); return true;
    default: return false;
  }
}

std::string LineKeyboard::ReadKey(int wait_ms) {
  std::string key = keys_.ReadKey(wait_ms);
  // Keys typed right behind it are still given out now.
  while (Answered(key)) key = keys_.ReadKey(0);
  if (!key.empty()) presenter_.KeyTaken(key);
  return key;
}

}  // namespace cat940
