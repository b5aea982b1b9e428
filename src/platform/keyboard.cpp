// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard.h"

namespace cat940 {

std::string ExtendedKey(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

}  // namespace cat940
