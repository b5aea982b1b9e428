#include "sharing/lockouts.h"

#include "tuning/tuning_keys.h"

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
  // The handler's own guard, where it has one; otherwise the flags that refuse, by program.
  bool (*refused)(const Panel&);
  unsigned live;  // cat940
  unsigned demo;  // cat940demo
};

// Each row is the lock-out of the handler named, with cat940's key dispatch, which passes no
// function or cursor key but those of the scan while a scan runs (F1, Up and Down here).
constexpr Lockout kLockouts[] = {
    {PanelFunction::kFrequency, EnterFrequencyRefused, 0, 0},
    {PanelFunction::kMode, SelectModeRefused, 0, 0},
    {PanelFunction::kVfo, ToggleVfoRefused, 0, 0},
    {PanelFunction::kMemory, nullptr, kTransmit | kScans, kTransmit | kScans},  // ToggleMemory
    {PanelFunction::kTransmit, nullptr, 0, kScans},                            // ToggleTransmit
    {PanelFunction::kSplit, nullptr, kMemoryMode | kTransmit,
     kMemoryMode | kTransmit | kScans},                                        // ToggleSplit
    {PanelFunction::kRit, nullptr, 0, kTransmit | kScans},                     // ToggleRit
    {PanelFunction::kXit, nullptr, kTransmit, kScans},                         // ToggleXit
    {PanelFunction::kLock, nullptr, kScans, kScans},                           // ToggleLock
    {PanelFunction::kOffsetStep, nullptr, kScans, kScans},                     // StepOffset
    {PanelFunction::kOffsetClear, nullptr, 0, kScans},                         // ClearOffset
};

unsigned FlagsOf(const Panel& p) {
  return (p.MemoryModeOn ? kMemoryMode : 0u) | (p.TransmitOn ? kTransmit : 0u) |
         (p.MemScanOn ? kMemScan : 0u) | (p.ProgScanOn ? kProgScan : 0u);
}

}  // namespace

bool Refused(const Panel& p, PanelFunction function) {
  for (const Lockout& l : kLockouts) {
    if (l.function != function) continue;
    if (l.refused != nullptr) return l.refused(p);
    return (FlagsOf(p) & (p.demo() ? l.demo : l.live)) != 0;
  }
  return false;
}

}  // namespace cat940
