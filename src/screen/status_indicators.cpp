// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/status_indicators.h"

#include <array>
#include <string_view>
#include <vector>

#include "panel/operations.h"

namespace cat940 {
namespace {

struct PlacedText {
  int row;
  int column;
  std::string_view text;
  int colour;
};

struct IndicatorTexts {
  std::vector<PlacedText> on;
  std::vector<PlacedText> off;
};

constexpr int kNormal = 7, kBright = 15, kBlinkingBright = 31;

// Indexed by Indicator. Legend words are written again at their legend place, bright while on.
const std::array<IndicatorTexts, 8> kIndicators = {{
    // lock
    {{{4, 17, "F.LOCK", kBright}, {11, 40, "F.LOCK", kBright}, {21, 50, "F.LOCK", kBright}},
     {{4, 17, "      ", kNormal}, {11, 40, "      ", kNormal}, {21, 50, "F.LOCK", kNormal}}},
    // scan hold
    {{{7, 55, "Hold", kBlinkingBright}, {22, 21, "S. HOLD", kBlinkingBright}},
     {{7, 55, "    ", kNormal}, {22, 21, "S. HOLD", kNormal}}},
    // memory scan
    {{{7, 46, "M/S", kBright}, {22, 6, "M. SCAN", kBright}},
     {{7, 46, "   ", kNormal}, {22, 6, "M. SCAN", kNormal}}},
    // RIT
    {{{4, 44, "RIT", kBright}, {7, 60, "RIT", kBright}, {19, 50, "RIT", kBright}},
     {{4, 44, "   ", kNormal}, {7, 60, "   ", kNormal}, {19, 50, "RIT", kNormal}}},
    // XIT
    {{{4, 48, "XIT", kBright}, {7, 64, "XIT", kBright}, {20, 50, "XIT", kBright}},
     {{4, 48, "   ", kNormal}, {7, 64, "   ", kNormal}, {20, 50, "XIT", kNormal}}},
    // transmit: "RECEIVE" takes the place of both legend words "SEND" (the blanking of "RCV"
    // is the decoder's, its colour differs between the programs)
    {{{7, 7, "SEND", kBright}, {23, 50, "RECEIVE", kBright}, {23, 21, "RECEIVE", kBright}},
     {{11, 7, "RCV", kNormal},
      {23, 50, "SEND   ", kNormal},
      {23, 21, "SEND   ", kNormal},
      {7, 7, "    ", kNormal}}},
    // program scan: the ten blanks also erase the hold indicator
    {{{7, 50, "Pg.S", kBright}, {21, 21, "PG. SCAN", kBright}},
     {{7, 50, "          ", kNormal}, {21, 21, "PG. SCAN", kNormal}}},
    // split
    {{{7, 34, "Split", kBright}, {10, 40, "SPLIT", kBright}, {22, 50, "SPLIT", kBright}},
     {{7, 34, "     ", kNormal}, {10, 40, "     ", kNormal}, {22, 50, "SPLIT", kNormal}}},
}};

constexpr int kMessageRow = 15, kMessageColumn = 15, kMessageColour = 13;
constexpr std::string_view kLockOutBlanks = "                                              ";
static_assert(kLockOutBlanks.size() == kLockOutMessage.size());

}  // namespace

void ShowIndicator(Panel& p, Indicator indicator, bool on) {
  const IndicatorTexts& texts = kIndicators[static_cast<std::size_t>(indicator)];
  for (const PlacedText& t : on ? texts.on : texts.off) PrintIn(p, t.colour, t.row, t.column, t.text);
}

// Rows 14 to 16 may tell of the line meanwhile; the message comes back with the first reply after
// they are taken away.
void ShowLockOutMessage(Panel& p) {
  if (p.demo() || p.line_notice_shown != LineNotice::kNone) return;
  PrintIn(p, kMessageColour, kMessageRow, kMessageColumn, kLockOutMessage);
}

void EraseLockOutMessageWhenFree(Panel& p) {
  if (p.demo() || p.LockOn || p.TransmitOn || p.line_notice_shown != LineNotice::kNone) return;
  Print(p, kMessageRow, kMessageColumn, kLockOutBlanks);
}

}  // namespace cat940
