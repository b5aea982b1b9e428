// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_wording.h"

namespace cat940 {

// Reduces grid cells to plain text, then finds the entry whose shown text it contains and picks
// that entry's wording.
std::string PlainText(const CellGrid& grid, const GridField& field) {
  std::string text;
  bool blank_due = false;
  for (int column = field.column; column < field.column + field.width && column <= CellGrid::kColumns;
       ++column) {
    const unsigned char ch = grid.At(field.row, column).ch;
    if (ch <= ' ' || ch >= 127) {
      // A blank is only owed until the next printable character, so "  A   B " gives "A B".
      blank_due = !text.empty();
      continue;
    }
    if (blank_due) text.push_back(' ');
    blank_due = false;
    text.push_back(static_cast<char>(ch));
  }
  return text;
}

const SpokenText* EntryFor(const std::vector<SpokenText>& texts, std::string_view text) {
  for (const SpokenText& entry : texts) {
    // An empty shown text would match anything and hide later entries.
    if (!entry.shown.empty() && text.find(entry.shown) != std::string_view::npos) return &entry;
  }
  return nullptr;
}

// The reference lives only as long as entry.
const std::string& SayingOf(const SpokenText& entry, Verbosity verbosity) {
  return verbosity == Verbosity::kChatty && !entry.chatty.empty() ? entry.chatty : entry.terse;
}

}  // namespace cat940
