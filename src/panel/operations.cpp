#include "panel/operations.h"

#include <cstdint>
#include <utility>

#include "panel/rig_sharing.h"
#include "panel/transceiver.h"
#include "platform/break_request.h"

namespace cat940 {

void SetColour(Panel& p, int colour, int background) { p.screen.SetColour(colour, background); }

void Print(Panel& p, int row, int column, std::string_view text) {
  ThrowIfBreakRequested();
  p.screen.Write(row, column, text);
}

void PrintIn(Panel& p, int colour, int row, int column, std::string_view text) {
  SetColour(p, colour);
  Print(p, row, column, text);
  SetColour(p, 7);
}

void ClearScreen(Panel& p) {
  ThrowIfBreakRequested();
  p.screen.Clear();
}

void Beep(Panel& p) { p.bell.Beep(); }

void BusyWait(Panel& p, int counts) {
  std::int64_t uncounted_ms = 0;  // reception time left out of the count so far
  for (std::int64_t done = 0; done < counts; ++done) {
    ThrowIfBreakRequested();
    p.presenter.Present(p.screen);
    p.clock.SleepMs(kBusyWaitCountMs);
    const std::int64_t before = p.clock.NowMs();
    StepBoundary(p);
    uncounted_ms += p.clock.NowMs() - before;
    if (uncounted_ms > kPauseReceptionAllowanceMs) {
      done += (uncounted_ms - kPauseReceptionAllowanceMs) / kBusyWaitCountMs;
      uncounted_ms = kPauseReceptionAllowanceMs;
    }
  }
}

void StepBoundary(Panel& p) {
  ThrowIfBreakRequested();
  p.transceiver.AtStepBoundary(p);
  // Rig sharing: the network is looked at where the serial port is.
  if (p.sharing != nullptr) p.sharing->AtStepBoundary(p);
}

namespace {

void DropKeyUnseen(Panel& p, KeyCheck acts_unseen) {
  if (p.presenter.GridVisible() || (acts_unseen != nullptr && acts_unseen(p))) return;
  p.KeyText.clear();
}

}  // namespace

void ReadKey(Panel& p, int wait_ms, KeyCheck acts_unseen) {
  StepBoundary(p);
  p.presenter.Present(p.screen);
  if (!p.key_left_over.empty()) {
    p.KeyText = std::exchange(p.key_left_over, {});
  } else {
    p.stepped_frequency = -1;
    p.KeyText = p.keyboard.ReadKey(wait_ms);
    ThrowIfBreakRequested();
  }
  DropKeyUnseen(p, acts_unseen);
}

void LeaveKeyForMainLoop(Panel& p) { p.key_left_over = p.KeyText; }

void ReadTypedKey(Panel& p, int wait_ms) {
  p.presenter.Present(p.screen);
  p.KeyText = p.keyboard.ReadKey(wait_ms);
  ThrowIfBreakRequested();
  DropKeyUnseen(p, nullptr);
}

void FlushKeyboard(Panel& p) { p.keyboard.Flush(); }
void HoldKeyboard(Panel& p) { p.keyboard.Hold(); }
void ReleaseKeyboard(Panel& p) { p.keyboard.Release(); }

void SendCommand(Panel& p) { p.transceiver.SendCommand(p); }

void Send(Panel& p, std::string_view command) {
  p.CommandText = std::string(command);
  SendCommand(p);
}

void ResetProgramState(Panel& p) { static_cast<PanelState&>(p) = PanelState{}; }

bool IsExtendedKey(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

int ExtendedCode(const std::string& key) {
  return IsExtendedKey(key) ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace cat940
