// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Receive pacing: the pause, in BusyWait counts, that a reception run makes after each read of
// the port. It must last longer than one character on the line (about 2.3 ms at 4800 baud, 8
// data bits, 2 stop bits), so that a whole reply is collected in one run.

namespace cat940 {

inline constexpr int kRxPacingNormal = 15;
// During the start-up synchronisation, whose information records are slower to begin.
inline constexpr int kRxPacingStartup = 60;
// While the program scan reads its two limit channels, whose memory records are slower to come.
inline constexpr int kRxPacingMemoryRead = 20;

}  // namespace cat940
