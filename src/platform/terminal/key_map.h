// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What ncurses delivers, turned into the panel's key texts (platform/keyboard.h).

#include <string>
#include <unordered_map>

namespace cat940 {

class KeyMap {
 public:
  // Learns the codes of this terminal's keys and teaches ncurses the common escape sequences
  // its entry lacks (Ctrl-Left as ESC [ 1 ; 5 D, ...). Call with the screen set up and keypad on.
  void Load();

  // The key text of an ncurses key code; empty for keys the panel does not have.
  std::string ForKeyCode(int code) const;
  // The key text of a typed character; empty for characters the panel does not take.
  static std::string ForCharacter(unsigned ch);
  // The function key that Esc followed at once by the character stands for, for keyboards
  // without an F row: Esc 1 to Esc 9 are F1 to F9, Esc 0 is F10 (as in mc). Empty for any
  // other character.
  static std::string ForEscapeAndCharacter(unsigned ch);

 private:
  void Bind(int code, const std::string& key);
  std::unordered_map<int, std::string> keys_;
};

}  // namespace cat940
