// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard as the panel sees it: key texts, flushing and holding.
//
// A key text is empty (no key), one character for an ordinary key (Enter 13, Esc 27,
// Backspace 8, Ctrl-C 3, letters as typed), or two characters, character 0 and the PC scan code,
// for the function, cursor and editing keys: F1-F10 59-68, F11 133, F12 134, Up 72, Left 75,
// Right 77, Down 80, Home 71, End 79, Page Up 73, Page Down 81, Insert 82, Delete 83,
// Shift-Tab 15, Ctrl-Left 115, Ctrl-Right 116. Alt with a letter comes as the terminal sends
// it: Esc, then the letter. Esc followed at once by a digit is F1 to F9, or F10 for 0 (so is Alt
// with a digit, sent the same way), for keyboards without an F row.

#include <string>

namespace cat940 {

std::string ExtendedKey(int scan_code);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key, or empty when none arrives within wait_ms (0: do not wait at all).
  virtual std::string ReadKey(int wait_ms) = 0;
  // What a wait for a key wakes on (Clock::SleepUntil): readable once a key may be there; -1
  // for none. Good only after a ReadKey that gave no key: by then every key already taken off
  // the descriptor (a buffered one, the rest of an escape sequence read ahead) has been given
  // out, so nothing is waiting that the descriptor would not show.
  virtual int WaitDescriptor() const { return -1; }
  // Discards every key typed so far, as whole keys.
  virtual void Flush() = 0;
  // While held, typed keys are not delivered; Release drops the keys typed while held.
  // Releasing a keyboard that is not held changes nothing.
  virtual void Hold() = 0;
  virtual void Release() = 0;
};

}  // namespace cat940
