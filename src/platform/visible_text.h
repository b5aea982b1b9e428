// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from outside the program (a process's name, a device path, a file name, what a client
// sent) as it may be shown on a terminal: every control character and every byte that is no
// part of a UTF-8 character written as a visible escape, so that nothing in it can move the
// cursor, clear the screen, set the window title or swallow what follows. Escape is "\e", the
// other control characters (C0, DEL, and the C1 range in its UTF-8 form) and stray bytes are
// "\xHH" each byte, a backslash "\\"; everything else stays as it is.

#include <string>
#include <string_view>

namespace cat940 {

std::string VisibleText(std::string_view text);

}  // namespace cat940
