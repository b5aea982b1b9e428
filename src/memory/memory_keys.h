// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key handlers of the memory channels and the scans.

#include "panel/panel.h"

namespace cat940 {

void ToggleMemory(Panel& p);       // F1
void StepChannel(Panel& p);        // F3
void StepBank(Panel& p);           // F5
void MemoryToVfo(Panel& p);        // V while the memory function is on
void WriteMemory(Panel& p);        // F9
void ToggleProgramScan(Panel& p);  // F6
void ToggleMemoryScan(Panel& p);   // F7
void ToggleHold(Panel& p);         // F8

// When a handler refuses its key: it then does nothing at all. cat940's dispatch already holds
// the function keys back while a scan runs; the demo's handlers refuse them themselves.
bool ToggleMemoryRefused(const Panel& p);  // transmitting
bool StepChannelRefused(const Panel& p);   // transmitting
bool StepBankRefused(const Panel& p);      // transmitting
bool MemoryToVfoRefused(const Panel& p);   // the memory function is off
bool WriteMemoryRefused(const Panel& p);   // the memory function is on, or transmitting
// F6: the memory function is on, transmitting, or the lock is on; the demo also during a memory
// scan. F7: transmitting or the lock on, also to stop a scan; the demo also during a program
// scan. F8: neither scan runs.
bool ToggleProgramScanRefused(const Panel& p);
bool ToggleMemoryScanRefused(const Panel& p);
bool ToggleHoldRefused(const Panel& p);

}  // namespace cat940
