// SPDX-License-Identifier: GPL-3.0-or-later
// The scan keys: F7 memory scan, F6 program scan between memory channels 9 and 0 of the bank,
// F8 scan hold. Each draws its indicators at once and sends its command last; the status
// display confirms or corrects them from the next replies. In the demo the commands drive the
// simulated scans, and F6 also keeps the simulated VFO's reply and offsets for the scan's end.

#include <string>
#include <string_view>

#include "entry/key_codes.h"
#include "memory/memory_keys.h"
#include "memory/scan_keys.h"
#include "memory/scan_limits.h"
#include "memory/split_off.h"
#include "link/formats.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"
#include "screen/status_display.h"
#include "screen/status_indicators.h"

namespace cat940 {
namespace {

constexpr int kMessageColour = 13;
constexpr int kRefusalColour = 15;

// While the memory scan runs, at (15, 15); erased with 44 blanks in cat940.
constexpr int kMemoryScanMessageRow = 15, kMemoryScanMessageColumn = 15;
constexpr std::string_view kMemoryScanMessage = "Only F7 or F8 will be accepted at this time!";
// While the program scan runs: the keys at (14, 20) and the limits at (16, 17).
constexpr int kProgramScanMessageRow = 14, kProgramScanMessageColumn = 20;
constexpr std::string_view kProgramScanMessage = "Only F6 or F8 will be accepted at this time.";
constexpr int kScanLimitsRow = 16, kScanLimitsColumn = 17;
// A program scan whose limits are empty or in the wrong order, at (15, 10).
constexpr int kRefusalRow = 15, kRefusalColumn = 10;
constexpr std::string_view kRefusalMessage =
    "Channel 9 or 10 does not have proper Frequency information!";

// Pauses, in counts.
constexpr int kAfterScanCommandCounts = 10;
constexpr int kRefusalCounts = 2000;
constexpr int kDemoRefusalCounts = 1500;

// Where RIT and XIT stand in the top rows; a starting program scan blanks both at once.
constexpr int kOffsetTopRow = 4, kOffsetTopColumn = 44, kOffsetStatusRow = 7,
              kOffsetStatusColumn = 60;
constexpr std::string_view kOffsetIndicatorBlanks = "       ";

// --- Program scan.

// The shown frequency carries no offset while the sweep runs: the RIT and XIT indicators are
// hidden, and the demo also switches its simulated offsets off until the scan ends.
void SetOffsetsAside(Panel& p) {
  if (p.RitOn || p.XitOn) {
    PrintIn(p, 7, kOffsetTopRow, kOffsetTopColumn, kOffsetIndicatorBlanks);
    PrintIn(p, 7, kOffsetStatusRow, kOffsetStatusColumn, kOffsetIndicatorBlanks);
    RestoreLegendWord(p, LegendWord::kRit);
    RestoreLegendWord(p, LegendWord::kXit);
  }
  if (!p.demo()) return;
  SimulatedState& sim = p.simulation->state();
  if (p.RitOn) {
    p.RitOn = false;
    sim.ProgScanSavedRit = true;
  }
  if (p.XitOn) {
    p.XitOn = false;
    sim.ProgScanSavedXit = true;
  }
}

// The offsets back when the scan ends or is refused: their indicators highlighted again.
void BringOffsetsBack(Panel& p) {
  if (p.demo()) {
    SimulatedState& sim = p.simulation->state();
    if (sim.ProgScanSavedRit) p.RitOn = true;
    if (sim.ProgScanSavedXit) p.XitOn = true;
    sim.ProgScanSavedRit = false;
    sim.ProgScanSavedXit = false;
  }
  if (p.RitOn) ShowIndicator(p, Indicator::kRit, true);
  if (p.XitOn) ShowIndicator(p, Indicator::kXit, true);
}

void PutSavedModeBack(Panel& p) {
  p.ModeCode = p.SavedModeCode;
  ShowMode(p);
}

// The demo's hold ends with its program scan, also with a refused one; with the scan off, the
// command only clears the simulated hold digit.
void EndSimulatedHold(Panel& p) { Send(p, OnOffCommand("HD", false)); }

void RefuseProgramScan(Panel& p) {
  PrintIn(p, kRefusalColour, kRefusalRow, kRefusalColumn, kRefusalMessage);
  BusyWait(p, p.demo() ? kDemoRefusalCounts : kRefusalCounts);
  p.ProgScanOn = false;
  ShowIndicator(p, Indicator::kProgScan, false);
  ClearRows14To16(p);
  PutSavedModeBack(p);
  if (p.demo()) {
    p.HoldOn = false;
    RestoreLegendWord(p, LegendWord::kScanHold);
    EndSimulatedHold(p);
  }
  BringOffsetsBack(p);
}

// The mode column shows channel 9's mode, the VFO box the lower limit, and rows 14 to 16 what
// the scan accepts and between which frequencies it runs.
void ShowScanLimits(Panel& p) {
  ShowMode(p);
  PrintEndingAt(p, kFrequencyFieldRow, kVfoBoxTextEndColumn, p.ScanLowText);
  Print(p, kFrequencyFieldRow, kVfoBoxModeTagColumn, p.ModeTag);
  SetColour(p, kMessageColour);
  Print(p, kProgramScanMessageRow, kProgramScanMessageColumn, kProgramScanMessage);
  Print(p, kScanLimitsRow, kScanLimitsColumn,
        "Scanning between" + p.ScanLowText + " Mhz and" + p.ScanHighText + " Mhz.");
  SetColour(p, 7);
}

void StartProgramScan(Panel& p) {
  // The demo's sweep moves ReplyBuffer; the VFO's own reply comes back at the end.
  if (p.demo()) {
    p.simulation->state().ProgScanSavedReply = p.simulation->StoredReply(p, p.FunctionCode);
  }
  SetOffsetsAside(p);
  ShowIndicator(p, Indicator::kProgScan, true);
  if (p.SplitOn) EndSplitWithoutCommand(p);
  p.SavedModeCode = p.ModeCode;

  ReadScanLimits(p);
  if (!ScanLimitsAccepted(p)) {
    RefuseProgramScan(p);
    return;
  }
  ShowScanLimits(p);
  Send(p, OnOffCommand("SC", true));
  BusyWait(p, kAfterScanCommandCounts);
}

void StopProgramScan(Panel& p) {
  if (p.demo()) p.ReplyBuffer = p.simulation->state().ProgScanSavedReply;
  ShowIndicator(p, Indicator::kProgScan, false);
  RestoreLegendWord(p, LegendWord::kScanHold);
  p.HoldOn = false;
  ClearRows14To16(p);
  PutSavedModeBack(p);
  BringOffsetsBack(p);
  if (p.demo()) {
    // The simulated sweep ends here; the next status query shows the VFO's stored reply.
    EndSimulatedHold(p);
    return;
  }
  Send(p, OnOffCommand("SC", false));
  BusyWait(p, kAfterScanCommandCounts);
}

}  // namespace

bool ToggleProgramScanRefused(const Panel& p) {
  if (p.MemoryModeOn || p.TransmitOn || p.LockOn) return true;
  return p.demo() && p.MemScanOn;
}

bool ToggleMemoryScanRefused(const Panel& p) {
  if (p.TransmitOn || p.LockOn) return true;
  return p.demo() && p.ProgScanOn;
}

bool ToggleHoldRefused(const Panel& p) { return !p.MemScanOn && !p.ProgScanOn; }

bool ScanHoldsBackExtendedKey(const Panel& p, int code) {
  using namespace key_code;
  if (p.demo() || code < 0) return false;
  if (p.MemScanOn && code != kF7 && code != kF8) return true;
  if (p.ProgScanOn && code != kF6 && code != kF8) return true;
  return false;
}

void ToggleProgramScan(Panel& p) {
  if (ToggleProgramScanRefused(p)) return;
  p.ProgScanOn = !p.ProgScanOn;
  if (p.ProgScanOn) {
    StartProgramScan(p);
  } else {
    StopProgramScan(p);
  }
}

void ToggleMemoryScan(Panel& p) {
  if (ToggleMemoryScanRefused(p)) return;
  p.MemScanOn = !p.MemScanOn;
  if (p.MemScanOn) {
    if (p.SplitOn) EndSplitWithoutCommand(p);
    ShowIndicator(p, Indicator::kMemScan, true);
    PrintIn(p, kMessageColour, kMemoryScanMessageRow, kMemoryScanMessageColumn,
            kMemoryScanMessage);
  } else {
    // The hold indicator goes too; HoldOn itself follows the next status reply.
    ShowIndicator(p, Indicator::kMemScan, false);
    ShowIndicator(p, Indicator::kHold, false);
    if (p.demo()) {
      ClearRows14To16(p);
    } else {
      Print(p, kMemoryScanMessageRow, kMemoryScanMessageColumn,
            std::string(kMemoryScanMessage.size(), ' '));
    }
  }
  Send(p, OnOffCommand("MS", p.MemScanOn));
}

void ToggleHold(Panel& p) {
  if (ToggleHoldRefused(p)) return;
  p.HoldOn = !p.HoldOn;
  ShowIndicator(p, Indicator::kHold, p.HoldOn);
  Send(p, OnOffCommand("HD", p.HoldOn));
  // The demo's simulated transceiver has the hold at once.
  if (!p.demo()) BusyWait(p, kAfterScanCommandCounts);
}

}  // namespace cat940
