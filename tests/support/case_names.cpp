// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/case_names.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace cat940::testing {
namespace {

// Turns arbitrary text into names made of letters, digits and underscores. TextName keeps runs of
// those characters and asks WordFor to spell each other one, from the table if listed and by its
// code if not. WordsName treats everything but letters and digits as a break between words
// instead.
struct Spelling {
  char character;
  const char* word;
};

constexpr Spelling kSpellings[] = {
    {' ', "Blank"},       {'\t', "Tab"},       {'\r', "Return"},     {'\n', "Newline"},
    {'\033', "Esc"},      {'.', "Dot"},        {',', "Comma"},       {';', "Semicolon"},
    {':', "Colon"},       {'+', "Plus"},       {'-', "Minus"},       {'%', "Percent"},
    {'/', "Slash"},       {'\\', "Backslash"}, {'|', "Bar"},         {'#', "Hash"},
    {'*', "Star"},        {'?', "Question"},   {'~', "Tilde"},       {'[', "OpenBracket"},
    {']', "CloseBracket"}, {'(', "OpenParen"}, {')', "CloseParen"},  {'=', "Equals"},
};

bool Kept(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// A character without a word of its own is named by its code: "X" and two hex digits.
std::string WordFor(char c) {
  for (const Spelling& s : kSpellings) {
    if (s.character == c) return s.word;
  }
  char code[4];
  // The cast keeps a byte such as 0xE9 from widening to a negative int, which would print as
  // ffffffe9 and be cut to fit. "Xe9" and its terminator fill the four bytes exactly.
  std::snprintf(code, sizeof code, "X%02x", static_cast<unsigned char>(c));
  return code;
}

}  // namespace

std::string TextName(std::string_view text) {
  if (text.empty()) return "Empty";
  std::vector<std::string> pieces;
  std::string run;
  for (char c : text) {
    if (Kept(c)) {
      run += c;
      continue;
    }
    if (!run.empty()) pieces.push_back(run);
    run.clear();
    pieces.push_back(WordFor(c));
  }
  // A run that reaches the end of the text has no later character to push it.
  if (!run.empty()) pieces.push_back(run);
  std::string name;
  for (const std::string& piece : pieces) {
    if (!name.empty()) name += '_';
    name += piece;
  }
  return name;
}

std::string WordsName(std::string_view words) {
  std::string name;
  bool word_start = true;
  for (char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0) {
      word_start = true;
      continue;
    }
    // Capitals inside a word stay as they are, and a leading digit also uses up the word start.
    name += word_start ? static_cast<char>(std::toupper(u)) : c;
    word_start = false;
  }
  return name;
}

}  // namespace cat940::testing
