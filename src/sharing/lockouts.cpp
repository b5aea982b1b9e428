#include "sharing/lockouts.h"

namespace cat940 {
namespace {

// The flags a refusal looks at.
enum Flag : unsigned {
  kMemoryMode = 1u << 0,  // MemoryModeOn
  kTransmit = 1u << 1,    // TransmitOn
  kMemScan = 1u << 2,     // MemScanOn
  kProgScan = 1u << 3,    // ProgScanOn
};
constexpr unsigned kScans = kMemScan | kProgScan;

struct Lockout {
  PanelFunction function;
  unsigned live;  // cat940
  unsigned demo;  // cat940demo
};

// Each row mirrors the lock-out of the handler named, with cat940's key dispatch, which passes no
// function or cursor key but those of the scan while a scan runs (F1, Up and Down here).
constexpr Lockout kLockouts[] = {
    {PanelFunction::kFrequency, kMemoryMode | kTransmit, kMemoryMode | kTransmit | kScans},  // EnterFrequency
    {PanelFunction::kMode, kMemoryMode | kTransmit, kMemoryMode | kTransmit | kScans},       // SelectMode
    {PanelFunction::kVfo, kMemoryMode | kTransmit, kMemoryMode | kTransmit | kScans},        // ToggleVfo
    {PanelFunction::kMemory, kTransmit | kScans, kTransmit | kScans},                        // ToggleMemory
    {PanelFunction::kTransmit, 0, kScans},                                                   // ToggleTransmit
    {PanelFunction::kSplit, kMemoryMode | kTransmit, kMemoryMode | kTransmit | kScans},      // ToggleSplit
    {PanelFunction::kRit, 0, kTransmit | kScans},                                            // ToggleRit
    {PanelFunction::kXit, kTransmit, kScans},                                                // ToggleXit
    {PanelFunction::kLock, kScans, kScans},                                                  // ToggleLock
    {PanelFunction::kOffsetStep, kScans, kScans},                                            // StepOffset
    {PanelFunction::kOffsetClear, 0, kScans},                                                // ClearOffset
};

unsigned FlagsOf(const Panel& p) {
  return (p.MemoryModeOn ? kMemoryMode : 0u) | (p.TransmitOn ? kTransmit : 0u) |
         (p.MemScanOn ? kMemScan : 0u) | (p.ProgScanOn ? kProgScan : 0u);
}

}  // namespace

bool Refused(const Panel& p, PanelFunction function) {
  for (const Lockout& l : kLockouts) {
    if (l.function == function) return (FlagsOf(p) & (p.demo() ? l.demo : l.live)) != 0;
  }
  return false;
}

}  // namespace cat940
