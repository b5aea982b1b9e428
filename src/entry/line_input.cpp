// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/line_input.h"

#include "entry/key_prompt.h"
#include "panel/operations.h"

namespace cat940 {
namespace {

constexpr char kEnter = 13;
constexpr char kBackspace = 8;
constexpr int kLeftScanCode = 75;
// How long one poll of the typed line waits for a key.
constexpr int kTypedKeyPollMs = 50;

bool Deletes(const std::string& key) {
  return key == std::string(1, kBackspace) || ExtendedCode(key) == kLeftScanCode;
}

// Characters that join the line: the printable ones. Other control characters and the
// function keys are passed over.
bool Typeable(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
         static_cast<unsigned char>(key[0]) < 127;
}

}  // namespace

std::string ReadLine(Panel& p, int row, int column) {
  std::string typed;
  for (;;) {
    p.screen.ShowCursor(row, column + static_cast<int>(typed.size()));
    ReadTypedKey(p, kTypedKeyPollMs);
    const std::string& key = p.KeyText;
    if (key.empty()) continue;
    if (key == std::string(1, kEnter)) break;
    if (IsEscape(key)) {
      Print(p, row, column, std::string(typed.size(), ' '));
      typed.clear();
    } else if (Deletes(key)) {
      if (typed.empty()) continue;
      typed.pop_back();
      Print(p, row, column + static_cast<int>(typed.size()), " ");
    } else if (Typeable(key)) {
      if (static_cast<int>(typed.size()) >= kMaxTypedLine) {
        Beep(p);
        continue;
      }
      Print(p, row, column + static_cast<int>(typed.size()), key);
      typed += key;
    }
  }
  p.screen.HideCursor();
  return EntryFromTypedLine(typed);
}

std::string EntryFromTypedLine(std::string_view typed) {
  typed = typed.substr(0, typed.find(','));
  const std::size_t first = typed.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(typed.substr(first));
}

}  // namespace cat940
