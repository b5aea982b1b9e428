// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated memory scan and program scan. The memory scan shows the channels of the current
// bank one after the other, 9 followed by 0, one step per 250 idle passes of the main loop; the
// program scan sweeps FreqDigits upwards in 30 Hz steps from channel 9's frequency to channel
// 0's, one step per main-loop pass, and starts again at the bottom. F6 reads the limits and
// keeps the VFO's reply (memory/scans.cpp); the steps and the "MS" and "SC" commands are here.

#include <string>

#include "demo/simulated_transceiver.h"
#include "link/formats.h"
#include "panel/panel.h"

namespace cat940 {
namespace {

// One program-scan step in units of 10 Hz.
constexpr long long kSweepStepTens = 3;
constexpr int kFreqDigitsLength = 7;

bool TurnsOff(const Panel& p) { return p.CommandText.size() >= 3 && p.CommandText[2] == '0'; }

char DigitChar(const std::string& digit_text) {
  return digit_text.empty() ? '0' : digit_text[0];
}

}  // namespace

// "MS1;" starts the stepping from the channel in use, which the first step shows at once: on
// channel 0 as on any other, the start slot is one below the channel's own. "MS0;" brings back
// the function in use at the start, both VFOs taking the channel the scan stopped on.
void SimulatedTransceiver::MemoryScanCommand(Panel& p) {
  if (!TurnsOff(p)) {
    state_.ScanFirstStep = 1;
    state_.ScanSavedFunction = p.FunctionCode;
    state_.ScanIndex = 10 * DigitAt(p.MemBank, 1) + DigitAt(p.MemChannel, 1) - 1;
    MemoryScanStep(p);
    return;
  }
  state_.ScanTick = 0;
  p.FunctionCode = state_.ScanSavedFunction;
  for (int vfo : {SimulatedState::kVfoA, SimulatedState::kVfoB}) {
    SetCharAt(state_.VfoState[vfo], reply::kChannel, DigitChar(p.MemChannel));
  }
  p.ReplyBuffer = StoredReply(p, p.FunctionCode);
}

// "SC1;" starts the sweep 30 Hz above channel 9's frequency. The handler ends the sweep itself
// and never hands over "SC0;".
void SimulatedTransceiver::ProgramScanCommand(Panel& p) {
  if (TurnsOff(p)) return;
  p.FreqDigits = state_.ProgScanStart;
  ProgramScanStep(p);
}

// The next channel of the bank: after channel 9 (as the status display last showed it) comes
// channel 0 of the same bank. The reply is the channel's own with the memory-scan digit on.
void SimulatedTransceiver::MemoryScanStep(Panel& p) {
  ++state_.ScanIndex;
  if (state_.ScanFirstStep == 0 && p.MemChannel == "9") state_.ScanIndex -= 10;
  state_.ScanFirstStep = 0;
  const int slot = state_.ScanIndex;
  std::string reply;
  if (slot >= 0 && slot < SimulatedState::kMemorySlots) reply = state_.MemoryTable[slot];
  SetCharAt(reply, reply::kMemScan, '1');
  SetCharAt(reply, reply::kBank, DigitChar(p.MemBank));
  SetCharAt(reply, reply::kChannelTens, '0');
  SetCharAt(reply, reply::kChannel, static_cast<char>('0' + slot % 10));
  p.ReplyBuffer = reply;
}

// 30 Hz up, or back to channel 9's frequency past channel 0's; nothing while held.
void SimulatedTransceiver::ProgramScanStep(Panel& p) {
  if (p.HoldOn) return;
  long long tens = DecimalValue(p.FreqDigits) + kSweepStepTens;
  if (tens > DecimalValue(state_.ProgScanEnd)) tens = DecimalValue(state_.ProgScanStart);
  p.FreqDigits = ZeroPadded(tens, kFreqDigitsLength);
  SetSlice(p.ReplyBuffer, kFreqDigitsSlice, p.FreqDigits);
}

}  // namespace cat940
