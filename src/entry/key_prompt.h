// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-key prompts of the dialogues: a question, a timed wait for one key, and its echo.

#include <string>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// Writes the question at (row, column) in the colour in force, waits for one key or about five
// seconds (WaitForKeyOrTimeout) with the cursor right behind the question, where it echoes the
// key (an extended key echoes as its two characters). KeyText holds the key, or is empty after
// the time-out.
void AskForKey(Panel& p, int row, int column, std::string_view question);

// Esc, or Ctrl-G, the abort key of readline and Emacs, for the terminals where a screen reader
// keeps a lone Esc for itself: wherever Esc leaves or erases, Ctrl-G does the same.
bool IsEscape(const std::string& key);

// Esc or Ctrl-G, a key text whose last character is 27, or no key within the wait: the
// operator leaves the prompt.
bool LeavesPrompt(const std::string& key);

// The numeric value of a key text, as the prompts read a typed digit: "0" to "9" give their
// value, every other key (letters, signs, extended keys) reads 0.
int KeyValue(const std::string& key);

// A letter key in either case: IsKey("a", 'A') is true.
bool IsKey(const std::string& key, char upper_case_letter);

}  // namespace cat940
