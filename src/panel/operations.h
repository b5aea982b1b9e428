// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small operations every routine of the panel is made of: writing the screen, pausing,
// reading keys and sending commands. Each is a step boundary where reception may run and where a
// break request is noticed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// Screen.
void SetColour(Panel& p, int colour, int background = 0);
void Print(Panel& p, int row, int column, std::string_view text);
// Writes text in a colour of its own, then sets colour 7.
void PrintIn(Panel& p, int colour, int row, int column, std::string_view text);
void ClearScreen(Panel& p);
void Beep(Panel& p);
// The cursor, hidden, on the first non-blank character of a text written at (row, column): a
// "hit any key" line, whose answer is no character.
void PlaceCursorOnText(Panel& p, int row, int column, std::string_view text);

// Time: a pause of counts, each kBusyWaitCountMs long; reception runs between counts and the
// time it takes does not count towards the pause, up to kPauseReceptionAllowanceMs in one
// pause. Beyond that the reception time counts, so that a line that never falls silent (or
// keeps raising line errors) cannot stretch a pause without end: a pause of N counts ends
// within N counts, the allowance and the one reception run in progress.
// The pause sleeps in one wait until its end, woken early when characters arrive on the port (or
// a sharing client sends), and then has a step boundary; in virtual time the clock lets the
// counts pass one by one, each with its step boundary.
void BusyWait(Panel& p, int counts);
// The same pause, ended early at the first moment where done() holds (looked at before each
// wait, so after every step boundary). True when it ended so.
bool BusyWaitUntil(Panel& p, int counts, const std::function<bool()>& done);
// Longer than one whole reply with its pacing pause, and than the longest reception run of the
// serial link (link/serial), so that a reply arriving in a pause never shortens it.
inline constexpr int kPauseReceptionAllowanceMs = 400;
// Lets reception run, if characters are waiting.
void StepBoundary(Panel& p);

// Keyboard. ReadKey reads one key into KeyText without waiting (or waiting up to wait_ms); a
// key left to the main loop comes first. While the grid cannot be seen (the terminal too small)
// a key read is dropped, for nothing may act that the operator cannot see, unless acts_unseen
// says that this key still acts (the quit key of the main loop).
using KeyCheck = bool (*)(const Panel&);
void ReadKey(Panel& p, int wait_ms = 0, KeyCheck acts_unseen = nullptr);
// ReadKey without waiting and without its step boundary, for a caller that has just looked at
// the line: on a line that never falls silent each step boundary runs reception for a while.
void ReadKeyNow(Panel& p, KeyCheck acts_unseen);
// Keeps KeyText for the next ReadKey, ahead of the keys typed after it: flushing the keyboard
// does not drop it.
void LeaveKeyForMainLoop(Panel& p);
// Takes every key typed so far off the keyboard, for the next key reads in their order: they
// came before the handler about to run began, so the flush after it does not drop them. While
// the grid cannot be seen none are taken.
void TakeWaitingKeys(Panel& p);
// The sleep of a wait for a key, after a ReadKey that found none: one wait until deadline_ms,
// woken early by a key, by characters arriving on the port or by a sharing client. The caller
// then reads the key (or lets the step boundary take the characters) and looks at what is due;
// in virtual time the clock lets the time pass a millisecond at a time.
void SleepForKey(Panel& p, std::int64_t deadline_ms);
// ReadKey while the operator types a line: no step boundary, so reception (and anything else
// that runs at the step boundaries) waits until the line has been entered; only the rig
// sharing's clients are answered (RigSharing::WhileOperatorTypes).
void ReadTypedKey(Panel& p, int wait_ms);
void FlushKeyboard(Panel& p);
// A repeat window's flush: the keys waiting are read, the repeats of the window's own key
// (repeat says which they are) dropped, for they piled up while a command went out; the first
// other key ends the window and is the main loop's next key (LeaveKeyForMainLoop), the keys
// behind it follow it (TakeWaitingKeys). True when such a key came.
bool DropRepeatsUntilOtherKey(Panel& p, const std::function<bool(const std::string&)>& repeat);
void HoldKeyboard(Panel& p);
void ReleaseKeyboard(Panel& p);

// The link: sends CommandText; Send sets CommandText first.
void SendCommand(Panel& p);
void Send(Panel& p, std::string_view command);

// All shared fields back to 0 or empty.
void ResetProgramState(Panel& p);

// True for a two-character key text (character 0 and a scan code).
bool IsExtendedKey(const std::string& key);
int ExtendedCode(const std::string& key);

}  // namespace cat940
