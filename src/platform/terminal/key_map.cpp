// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/key_map.h"

#include <curses.h>

#include "platform/keyboard.h"

namespace cat940 {
namespace {

constexpr int kF1 = 59, kUp = 72, kLeft = 75, kRight = 77, kDown = 80;
constexpr int kCtrlLeft = 115, kCtrlRight = 116;
constexpr int kF11 = 133, kF12 = 134, kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;
constexpr int kInsert = 82, kDelete = 83, kShiftTab = 15;

struct CodeKey {
  int code;
  int scan_code;
};

// Keys that ncurses names with KEY_ constants.
const CodeKey kCursesKeys[] = {
    {KEY_F(1), kF1},     {KEY_F(2), kF1 + 1}, {KEY_F(3), kF1 + 2}, {KEY_F(4), kF1 + 3},
    {KEY_F(5), kF1 + 4}, {KEY_F(6), kF1 + 5}, {KEY_F(7), kF1 + 6}, {KEY_F(8), kF1 + 7},
    {KEY_F(9), kF1 + 8}, {KEY_F(10), kF1 + 9}, {KEY_UP, kUp},      {KEY_LEFT, kLeft},
    {KEY_RIGHT, kRight}, {KEY_DOWN, kDown},
    {KEY_F(11), kF11},   {KEY_F(12), kF12},   {KEY_HOME, kHome},   {KEY_END, kEnd},
    {KEY_PPAGE, kPageUp}, {KEY_NPAGE, kPageDown}, {KEY_IC, kInsert}, {KEY_DC, kDelete},
    {KEY_BTAB, kShiftTab},
};

struct NamedKey {
  const char* capability;
  int scan_code;
};

// Keys that only the extended terminfo names describe.
const NamedKey kExtendedKeys[] = {{"kLFT5", kCtrlLeft}, {"kRIT5", kCtrlRight}};

struct SequenceKey {
  const char* sequence;
  int scan_code;
};

// What common terminals send, whether or not the entry in use says so: cursor keys in both
// keypad modes, xterm's modified cursor keys, the VT220 and Linux console function keys, and
// the editing keys of xterm, the VT220 and rxvt.
const SequenceKey kCommonSequences[] = {
    {"\033[1;5D", kCtrlLeft}, {"\033[1;5C", kCtrlRight},
    {"\033[A", kUp},          {"\033[B", kDown},         {"\033[C", kRight},     {"\033[D", kLeft},
    {"\033OA", kUp},          {"\033OB", kDown},         {"\033OC", kRight},     {"\033OD", kLeft},
    {"\033OP", kF1},          {"\033OQ", kF1 + 1},       {"\033OR", kF1 + 2},    {"\033OS", kF1 + 3},
    {"\033[11~", kF1},        {"\033[12~", kF1 + 1},     {"\033[13~", kF1 + 2},  {"\033[14~", kF1 + 3},
    {"\033[15~", kF1 + 4},    {"\033[17~", kF1 + 5},     {"\033[18~", kF1 + 6},  {"\033[19~", kF1 + 7},
    {"\033[20~", kF1 + 8},    {"\033[21~", kF1 + 9},
    {"\033[[A", kF1},         {"\033[[B", kF1 + 1},      {"\033[[C", kF1 + 2},   {"\033[[D", kF1 + 3},
    {"\033[[E", kF1 + 4},
    {"\033[23~", kF11},       {"\033[24~", kF12},       {"\033[Z", kShiftTab},
    {"\033[H", kHome},        {"\033OH", kHome},        {"\033[1~", kHome},    {"\033[7~", kHome},
    {"\033[F", kEnd},         {"\033OF", kEnd},         {"\033[4~", kEnd},     {"\033[8~", kEnd},
    {"\033[5~", kPageUp},     {"\033[6~", kPageDown},   {"\033[2~", kInsert},  {"\033[3~", kDelete},
};

// Codes handed to define_key for sequences ncurses did not know; far above its own codes.
constexpr int kFirstOwnCode = 0x4000;

bool IsString(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

}  // namespace

void KeyMap::Bind(int code, const std::string& key) { keys_.try_emplace(code, key); }

void KeyMap::Load() {
  keys_.clear();
  for (const CodeKey& k : kCursesKeys) Bind(k.code, ExtendedKey(k.scan_code));
  Bind(KEY_ENTER, "\r");
  Bind(KEY_BACKSPACE, "\b");

  for (const NamedKey& k : kExtendedKeys) {
    const char* sequence = tigetstr(k.capability);
    if (!IsString(sequence)) continue;
    const int code = key_defined(sequence);
    if (code > 0) Bind(code, ExtendedKey(k.scan_code));
  }

  int next_code = kFirstOwnCode;
  for (const SequenceKey& k : kCommonSequences) {
    const int code = key_defined(k.sequence);
    if (code > 0) {
      Bind(code, ExtendedKey(k.scan_code));  // a meaning ncurses already gave wins
    } else if (code == 0) {
      while (has_key(next_code)) ++next_code;
      if (define_key(k.sequence, next_code) == OK) Bind(next_code++, ExtendedKey(k.scan_code));
    }
    // code < 0: the sequence clashes with a longer or shorter one of the entry; leave it.
  }
}

std::string KeyMap::ForKeyCode(int code) const {
  const auto found = keys_.find(code);
  return found == keys_.end() ? std::string{} : found->second;
}

std::string KeyMap::ForCharacter(unsigned ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return "\r";
    case 127:
    case '\b':
      return "\b";
    default:
      break;
  }
  if (ch == 0 || ch > 126) return {};  // NUL would read as half an extended key; no non-ASCII keys
  return std::string(1, static_cast<char>(ch));
}

std::string KeyMap::ForEscapeAndCharacter(unsigned ch) {
  if (ch == '0') return ExtendedKey(kF1 + 9);
  if (ch >= '1' && ch <= '9') return ExtendedKey(kF1 + static_cast<int>(ch - '1'));
  return {};
}

}  // namespace cat940
