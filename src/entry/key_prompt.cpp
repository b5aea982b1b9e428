// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/key_prompt.h"

#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {

void AskForKey(Panel& p, int row, int column, std::string_view question) {
  // One column per character, trailing blank included: the 36-character slope question at column
  // 20 puts cursor and echo at column 56.
  const int answer_column = column + static_cast<int>(question.size());
  Print(p, row, column, question);
  p.screen.PlaceCursor(row, answer_column);
  WaitForKeyOrTimeout(p);
  Print(p, row, answer_column, p.KeyText);
}

bool IsEscape(const std::string& key) { return key == "\x1b" || key == "\x07"; }

bool LeavesPrompt(const std::string& key) {
  // The empty test must come first, since back() on an empty string is undefined.
  return key.empty() || key.back() == 27 || IsEscape(key);
}

int KeyValue(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
}

bool IsKey(const std::string& key, char upper_case_letter) {
  // ASCII small letters lie 32 above capitals ('H' 72, 'h' 104), so the caller must pass a
  // capital.
  return key.size() == 1 && (key[0] == upper_case_letter || key[0] == upper_case_letter + 32);
}

}  // namespace cat940
