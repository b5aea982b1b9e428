// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main loop: one key per pass, or, without a key, one status poll and the redraw of what
// changed. It ends only by quitting or by a failure.

#include "panel/panel.h"

namespace cat940 {

[[noreturn]] void RunMainLoop(Panel& p);

// One pass without a key, of each program.
void PollStatus(Panel& p);      // cat940
void DemoIdlePass(Panel& p);    // cat940demo

// So long without a decodable reply, and the panel says that the rig does not answer.
inline constexpr int kSilentRigReportMs = 3000;

// The demo's idle pass waits this long for a key while a simulated scan runs, so that 250 idle
// passes take about a second; without a scan it sleeps up to kDemoRestMs between passes, woken
// at once by a key or a sharing client.
inline constexpr int kDemoIdleKeyWaitMs = 4;
inline constexpr int kDemoRestMs = 1000;

}  // namespace cat940
