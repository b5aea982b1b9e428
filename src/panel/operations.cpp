// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/operations.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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

void PlaceCursorOnText(Panel& p, int row, int column, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const int offset = first == std::string_view::npos ? 0 : static_cast<int>(first);
  p.screen.PlaceCursor(row, column + offset);
}

namespace {

// Everything the next step boundary would act on, for the wait to wake on.
std::vector<int> WakeOn(const Panel& p) {
  std::vector<int> fds = p.transceiver.WaitDescriptors();
  if (p.sharing != nullptr) {
    const std::vector<int> sockets = p.sharing->WaitDescriptors();
    fds.insert(fds.end(), sockets.begin(), sockets.end());
  }
  return fds;
}

// A wait's end, brought forward to when the network needs a look.
std::int64_t WakeAt(const Panel& p, std::int64_t deadline_ms) {
  // The presenter's next line is due then (the screen-reader mode's settled frequency).
  if (const std::optional<std::int64_t> line_ms = p.presenter.WakeAtMs())
    deadline_ms = std::min(deadline_ms, std::max(*line_ms, p.clock.NowMs()));
  if (p.sharing == nullptr) return deadline_ms;
  const std::optional<std::int64_t> network_ms = p.sharing->WakeAtMs();
  return network_ms ? std::min(deadline_ms, std::max(*network_ms, p.clock.NowMs())) : deadline_ms;
}

}  // namespace

void BusyWait(Panel& p, int counts) { BusyWaitUntil(p, counts, nullptr); }

bool BusyWaitUntil(Panel& p, int counts, const std::function<bool()>& done) {
  const std::int64_t length_ms = std::int64_t{counts} * kBusyWaitCountMs;
  const std::int64_t start_ms = p.clock.NowMs();
  std::int64_t reception_ms = 0;  // time taken by the step boundaries so far
  for (;;) {
    ThrowIfBreakRequested();
    if (done && done()) return true;
    const std::int64_t counted_ms =
        p.clock.NowMs() - start_ms - std::min(reception_ms, std::int64_t{kPauseReceptionAllowanceMs});
    if (counted_ms >= length_ms) return false;
    p.presenter.Present(p.screen);
    p.clock.SleepUntil(WakeAt(p, p.clock.NowMs() + (length_ms - counted_ms)), WakeOn(p));
    const std::int64_t before = p.clock.NowMs();
    StepBoundary(p);
    reception_ms += p.clock.NowMs() - before;
  }
}

void StepBoundary(Panel& p) {
  ThrowIfBreakRequested();
  p.transceiver.AtStepBoundary(p);
  // Rig sharing: the network is looked at where the serial port is.
  if (p.sharing != nullptr) p.sharing->AtStepBoundary(p);
}

namespace {

// Runs after KeyText is set, so acts_unseen can judge the key itself. Without a check, every key
// read while the grid is hidden is dropped.
void DropKeyUnseen(Panel& p, KeyCheck acts_unseen) {
  if (p.presenter.GridVisible() || (acts_unseen != nullptr && acts_unseen(p))) return;
  p.KeyText.clear();
}

// A key taken off the keyboard before comes first.
bool TakeKeyWaiting(Panel& p) {
  if (p.keys_waiting.empty()) return false;
  p.KeyText = std::move(p.keys_waiting.front());
  p.keys_waiting.pop_front();
  return true;
}

void TakeKey(Panel& p, int wait_ms, KeyCheck acts_unseen) {
  p.presenter.Present(p.screen);
  if (!TakeKeyWaiting(p)) {
    p.KeyText = p.keyboard.ReadKey(wait_ms);
    ThrowIfBreakRequested();
  }
  DropKeyUnseen(p, acts_unseen);
}

}  // namespace

void ReadKey(Panel& p, int wait_ms, KeyCheck acts_unseen) {
  StepBoundary(p);
  TakeKey(p, wait_ms, acts_unseen);
}

void ReadKeyNow(Panel& p, KeyCheck acts_unseen) { TakeKey(p, 0, acts_unseen); }

void LeaveKeyForMainLoop(Panel& p) { p.keys_waiting.push_front(p.KeyText); }

void TakeWaitingKeys(Panel& p) {
  // Keys typed while the grid cannot be seen are not taken: the flush drops them.
  if (!p.presenter.GridVisible()) return;
  for (;;) {
    std::string key = p.keyboard.ReadKey(0);
    ThrowIfBreakRequested();
    if (key.empty()) return;
    p.keys_waiting.push_back(std::move(key));
  }
}

void SleepForKey(Panel& p, std::int64_t deadline_ms) {
  std::vector<int> fds = WakeOn(p);
  fds.push_back(p.keyboard.WaitDescriptor());
  p.clock.SleepUntil(WakeAt(p, deadline_ms), fds);
}

void ReadTypedKey(Panel& p, int wait_ms) {
  // Clients are answered while the operator types; reception waits.
  if (p.sharing != nullptr) p.sharing->WhileOperatorTypes(p);
  p.presenter.Present(p.screen);
  if (!TakeKeyWaiting(p)) {
    p.KeyText = p.keyboard.ReadKey(wait_ms);
    ThrowIfBreakRequested();
  }
  DropKeyUnseen(p, nullptr);
}

void FlushKeyboard(Panel& p) { p.keyboard.Flush(); }

bool DropRepeatsUntilOtherKey(Panel& p, const std::function<bool(const std::string&)>& repeat) {
  for (;;) {
    TakeKey(p, 0, nullptr);
    if (p.KeyText.empty()) return false;
    if (repeat(p.KeyText)) continue;
    LeaveKeyForMainLoop(p);
    TakeWaitingKeys(p);  // the keys behind it were typed after the window's end
    return true;
  }
}
void HoldKeyboard(Panel& p) { p.keyboard.Hold(); }
void ReleaseKeyboard(Panel& p) { p.keyboard.Release(); }

void SendCommand(Panel& p) { p.transceiver.SendCommand(p); }

void Send(Panel& p, std::string_view command) {
  p.CommandText = std::string(command);
  SendCommand(p);
}

// Assigns only the PanelState base. Members declared in Panel itself, such as the screen,
// key_left_over and line_notice_shown, keep their values.
void ResetProgramState(Panel& p) { static_cast<PanelState&>(p) = PanelState{}; }

bool IsExtendedKey(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

int ExtendedCode(const std::string& key) {
  // The cast keeps scan codes of 128 and above positive where char is signed: 133 would otherwise
  // come out as -123, and callers take a negative code to mean a plain key.
  return IsExtendedKey(key) ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace cat940
