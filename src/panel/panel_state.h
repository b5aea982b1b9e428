// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's program-wide fields, under the names the panel's routines use. Every field starts
// at 0 or empty; resetting the program state is assigning a fresh PanelState.

#include <string>

namespace cat940 {

struct PanelState {
  // Keyboard and link.
  std::string KeyText;      // the last key read: empty, one character, or 0 and a scan code
  std::string CommandText;  // the command(s) SendCommand sends
  std::string ReplyBuffer;  // the last characters received, at most 50
  int RxPacing = 0;         // pause, in counts, after each read of a reception run
  int RxPacingNormal = 0;

  // Slices of the status reply and the copies last handed to the display.
  std::string FreqDigits;  // 7 digits, units of 10 Hz
  std::string FlagsField;
  std::string StatusField;
  std::string LastFreqDigits;
  std::string LastFlagsField;
  std::string LastStatusField;
  bool FreqChanged = false;

  // The decoded transceiver status.
  bool LockOn = false;
  bool HoldOn = false;
  bool MemScanOn = false;
  std::string OffsetText;
  bool RitOn = false;
  bool XitOn = false;
  std::string MemBank;
  std::string MemChannel;
  bool TransmitOn = false;
  int ModeCode = 0;
  int FunctionCode = 0;
  bool ProgScanOn = false;
  bool SplitOn = false;

  // Display state kept with the status.
  std::string FreqText;
  std::string ModeTag;
  std::string VfoAText;
  std::string VfoAModeTag;
  std::string VfoBText;
  std::string VfoBModeTag;
  bool MemoryModeOn = false;
  bool SkipVfoBoxUpdate = false;
  int BoxVfo = 0;
  bool VfoBoxMemoryDrawn = false;
  int StartupPasses = 0;

  // Handler state.
  int StepKey = 0;
  int StepSize = 0;
  bool TunerActive = false;
  bool VbtLocked = false;
  bool SlopeLocked = false;
  bool ModeMenuCombined = false;  // the mode menu leaves its command to frequency entry
  int SavedFunctionCode = 0;
  std::string SavedVfoLetter;
  // The letter after "V - VFO-" in the legend, as last written (empty before the rig is read):
  // the frame drawn again at a restart has none.
  std::string LegendVfoLetter;
  int SavedModeCode = 0;
  std::string ScanLowText;
  std::string ScanHighText;
  std::string VbtBar;
  std::string LowSlopeBar;
  std::string HighSlopeBar;

  // cat940demo: the simulated RIT/XIT offset in hertz that the shown frequency carries.
  long long OffsetValue = 0;
};

}  // namespace cat940
