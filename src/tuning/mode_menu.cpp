// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning/mode_menu.h"

#include <string>
#include <string_view>

#include "entry/key_prompt.h"
#include "entry/mode_numbering.h"
#include "link/formats.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "tuning/key_effects.h"

namespace cat940 {
namespace {

struct MenuText {
  int row;
  int column;
  std::string_view text;
  int colour;
};

constexpr int kMenuColour = 13;

// The choices on rows 14 and 15, and the question line on row 16, written in this order.
constexpr MenuText kChoiceLines[] = {
    {14, 22, "LSB = 1                         AM = 4", kMenuColour},
    {15, 22, "USB = 2                         FM = 5", kMenuColour},
};
constexpr MenuText kQuestionLine[] = {
    {16, 23, "CW = 3     ", kMenuColour},
    {16, 34, "Which(1-6)?", kHighlightColour},
    {16, 45, "        FSK = 6", kMenuColour},
};
// The key typed last is echoed inside the blanks before "FSK".
constexpr int kEchoRow = 16, kEchoColumn = 46;
constexpr int kFirstDigit = 1, kLastDigit = 6;

// The mode column that ShowMode writes (rows 7 to 12 from column 23), blanked from column 22.
constexpr int kModeColumnFirstRow = 7, kModeColumnLastRow = 12, kModeColumnBlankFrom = 22;
constexpr int kModeColumnWidth = 7;

// The demo's simulated transceiver takes the mode as the two characters "MD" and stores the
// reply as it stands, so the mode code goes into the reply first.
constexpr std::string_view kSimulatedModeStore = "MD";

void Write(Panel& p, const MenuText& t) {
  SetColour(p, t.colour);
  Print(p, t.row, t.column, t.text);
}

void EchoKey(Panel& p) {
  SetColour(p, kMenuColour);
  Print(p, kEchoRow, kEchoColumn, p.KeyText);
}

void AskForMode(Panel& p) {
  for (const MenuText& t : kQuestionLine) Write(p, t);
  EchoKey(p);
  p.screen.PlaceCursor(kEchoRow, kEchoColumn);
  WaitForKeyOrTimeout(p);
  EchoKey(p);
}

void BlankModeColumn(Panel& p) {
  SetColour(p, 7);
  for (int row = kModeColumnFirstRow; row <= kModeColumnLastRow; ++row)
    Print(p, row, kModeColumnBlankFrom, std::string(kModeColumnWidth, ' '));
}

// The chosen mode at once: ModeCode, its mode column and tag; CommandText holds its command.
void ShowChosenMode(Panel& p, int mode_code) {
  p.ModeCode = mode_code;
  BlankModeColumn(p);
  p.CommandText = ModeCommand(p.ModeCode);
  ShowMode(p);
}

void HandOverMode(Panel& p) {
  if (p.demo()) {
    SetCharAt(p.ReplyBuffer, reply::kMode, static_cast<char>('0' + p.ModeCode));
    p.CommandText = std::string(kSimulatedModeStore);
  }
  SendCommand(p);
}

}  // namespace

void ModeMenu(Panel& p) {
  p.KeyText.clear();  // the first echo shows nothing
  for (const MenuText& t : kChoiceLines) Write(p, t);
  int digit = 0;
  for (;;) {
    AskForMode(p);
    if (LeavesPrompt(p.KeyText)) {
      ClearRows14To16(p);
      SetColour(p, 7);
      RestoreLegendWord(p, LegendWord::kMode);
      p.ModeMenuCombined = false;
      return;
    }
    digit = KeyValue(p.KeyText);
    if (digit >= kFirstDigit && digit <= kLastDigit) break;
    Beep(p);  // the rejected key stays echoed while the menu asks again
  }
  RestoreLegendWord(p, LegendWord::kMode);
  ClearRows14To16(p);
  if (p.ModeMenuCombined && !p.demo()) {
    ShowChosenMode(p, ModeCodeForMenuDigit(digit));  // sent with the frequency
    return;
  }
  ApplyMode(p, ModeCodeForMenuDigit(digit));
}

void ApplyMode(Panel& p, int mode_code) {
  ShowChosenMode(p, mode_code);
  HandOverMode(p);
}

}  // namespace cat940
