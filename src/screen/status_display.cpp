// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding FlagsField and StatusField into the transceiver's status and redrawing what depends
// on them: indicators, offset, memory bank and channel, the VFO/memory label and the VFO box.

#include "screen/status_display.h"

#include <string>
#include <string_view>

#include "link/formats.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "screen/status_indicators.h"

namespace cat940 {
namespace {

using namespace status_place;

constexpr int kLegendRow = 19, kLegendVfoLetterColumn = 39, kLegendMemoryColumn = 6;
constexpr int kLabelColour = 13, kMemoryDigitColour = 15;
constexpr int kHoldRow = 7, kHoldColumn = 55;

// A one-digit field as its digit text: a garbled or missing character reads as "0".
std::string DigitText(std::string_view field, int position) {
  return std::string(1, static_cast<char>('0' + DigitAt(field, position)));
}

// The offset as the reply gives it. Only a negative offset is written during start-up.
void ShowOffset(Panel& p) {
  p.OffsetText = OffsetTextOf(p.StatusField);
  const bool negative = p.OffsetText.front() == '-';
  if (negative || p.StartupPasses > 1) Print(p, kOffsetRow, kOffsetColumn, p.OffsetText);
}

void ShowTransmit(Panel& p) {
  ShowIndicator(p, Indicator::kTransmit, p.TransmitOn);
  if (p.TransmitOn) {
    PrintIn(p, p.demo() ? 7 : 13, 11, 7, "   ");
    ShowLockOutMessage(p);
  } else {
    EraseLockOutMessageWhenFree(p);
  }
}

// Functions 0 and 1: the VFO's texts follow what is shown, the label names it, the legend's
// V key offers the other VFO, and a memory function the transceiver has left ends here too.
void ShowVfoFunction(Panel& p, char vfo) {
  p.rig.vfo_record_missing[vfo == 'A' ? 0 : 1] = false;  // the rig reports it now
  if (vfo == 'A') {
    p.VfoAText = p.FreqText;
    p.VfoAModeTag = p.ModeTag;
  } else {
    p.VfoBText = p.FreqText;
    p.VfoBModeTag = p.ModeTag;
  }
  const std::string letter = std::string(1, vfo) + "      ";
  if (p.demo()) {
    PrintIn(p, 7, kLabelRow, kLabelColumn, " VFO-");
    PrintIn(p, kLabelColour, kLabelRow, kLabelColumn + 5, letter);
  } else {
    PrintIn(p, kLabelColour, kLabelRow, kLabelColumn, " VFO-" + letter);
  }
  Print(p, kLabelRow, kBankColumn, p.MemBank + "   ");
  p.LegendVfoLetter = std::string(1, vfo == 'A' ? 'B' : 'A');
  Print(p, kLegendRow, kLegendVfoLetterColumn, p.LegendVfoLetter);
  Print(p, kLegendRow, kLegendMemoryColumn, "MEMORY");
  if (p.MemoryModeOn) {
    p.MemoryModeOn = false;
    ClearRow17(p);
  }
}

void ShowMemoryFunction(Panel& p) {
  p.MemoryModeOn = true;
  if (p.demo()) {
    PrintIn(p, 7, kLabelRow, kLabelColumn, "MEMORY BANK ");
    PrintIn(p, 7, kLabelRow, kBankColumn + 2, "CH");
  } else {
    PrintIn(p, kLabelColour, kLabelRow, kLabelColumn, "MEMORY BANK ");
    PrintIn(p, kMemoryDigitColour, kLabelRow, kBankColumn, p.MemBank);
    PrintIn(p, kLabelColour, kLabelRow, kBankColumn + 1, " CH");
  }
  if (!p.MemScanOn) PrintIn(p, 15, kLegendRow, kLegendMemoryColumn, "MEMORY");
}

// The first two decodes are the start-up synchronisation's (VFO B, then VFO A); the keyboard
// held since start-up is released by the second. BoxVfo 1 makes the second draw the box with
// VFO A on row 5. The third, the main loop's first, leaves BoxVfo to the box upkeep: in the demo
// a key can come before the first idle pass, and this decode can then report the memory
// function or a memory scan, whose end would otherwise bring back VFO B.
void CountStartupPass(Panel& p) {
  if (p.StartupPasses >= 3) return;
  ++p.StartupPasses;
  if (p.demo()) {
    if (p.StartupPasses < 3) p.BoxVfo = 1;
  } else if (p.StartupPasses == 2) {
    ReleaseKeyboard(p);
    p.BoxVfo = 1;
  }
}

void KeepVfoBox(Panel& p) {
  if (!p.MemoryModeOn && !p.MemScanOn && p.VfoBoxMemoryDrawn) {
    p.FunctionCode = p.BoxVfo;
    p.VfoBoxMemoryDrawn = false;
    DrawVfoBox(p);
  }
  if (p.FunctionCode == 0 && p.BoxVfo == 1) {
    p.BoxVfo = 0;
    DrawVfoBox(p);
  }
  if (p.FunctionCode == 1 && p.BoxVfo == 0) {
    p.BoxVfo = 1;
    DrawVfoBox(p);
  }
  SetColour(p, 7);
  if ((p.MemoryModeOn || p.MemScanOn) && !p.VfoBoxMemoryDrawn) {
    p.VfoBoxMemoryDrawn = true;
    DrawVfoBox(p);
  }
}

}  // namespace

void DecodeFlags(Panel& p) {
  const std::string_view field = p.FlagsField;

  p.LockOn = FlagAt(field, flags::kLock);
  ShowIndicator(p, Indicator::kLock, p.LockOn);
  if (p.LockOn)
    ShowLockOutMessage(p);
  else
    EraseLockOutMessageWhenFree(p);

  p.HoldOn = FlagAt(field, flags::kHold);
  ShowIndicator(p, Indicator::kHold, p.HoldOn);

  p.MemScanOn = FlagAt(field, flags::kMemScan);
  ShowIndicator(p, Indicator::kMemScan, p.MemScanOn);
  // Without a scan running the hold indicator goes too.
  if (!p.MemScanOn && !p.ProgScanOn) Print(p, kHoldRow, kHoldColumn, "    ");
}

void DecodeStatusField(Panel& p) {
  const std::string_view field = p.StatusField;

  p.ModeCode = DigitAt(field, status::kMode);
  ShowMode(p);

  ShowOffset(p);

  p.RitOn = FlagAt(field, status::kRit);
  ShowIndicator(p, Indicator::kRit, p.RitOn);
  p.XitOn = FlagAt(field, status::kXit);
  ShowIndicator(p, Indicator::kXit, p.XitOn);

  // The antenna tuner keys the transmitter itself; its sequence owns the transmit state.
  if (!p.TunerActive) {
    p.TransmitOn = FlagAt(field, status::kTransmit);
    ShowTransmit(p);
  }

  // A memory scan reports the program-scan digit too; only the memory scan counts then.
  if (!p.MemScanOn) {
    p.ProgScanOn = FlagAt(field, status::kProgScan);
    ShowIndicator(p, Indicator::kProgScan, p.ProgScanOn);
  }

  p.SplitOn = FlagAt(field, status::kSplit);
  ShowIndicator(p, Indicator::kSplit, p.SplitOn);

  p.FunctionCode = DigitAt(field, status::kFunction);
  p.MemBank = DigitText(field, status::kBank);
  p.MemChannel = DigitText(field, status::kChannel);
  const bool memory_digits = p.FunctionCode == 2 || p.MemScanOn;
  SetColour(p, memory_digits ? (p.demo() ? 13 : kMemoryDigitColour) : 7);
  Print(p, kLabelRow, kBankColumn, p.MemBank);
  Print(p, kLabelRow, kChannelColumn, p.MemChannel);
  SetColour(p, kLabelColour);

  if (p.FunctionCode == 0) ShowVfoFunction(p, 'A');
  if (p.FunctionCode == 1) ShowVfoFunction(p, 'B');
  if (p.FunctionCode == 2) ShowMemoryFunction(p);

  CountStartupPass(p);
  KeepVfoBox(p);

  // Again, so that the mode tag in the VFO box follows the memory state left above.
  p.ModeCode = DigitAt(field, status::kMode);
  ShowMode(p);
}

}  // namespace cat940
