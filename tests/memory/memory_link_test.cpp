// The whole of cat940 in virtual time over the serial link and the port double against the
// virtual TS-940S: memory writes reach the rig's memory, and the written channel is recalled,
// shown and copied into VFO A.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "control/error_recovery.h"
#include "control/program.h"
#include "link/serial/serial_link.h"
#include "memory_rigs.h"
#include "platform/break_request.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

struct LinkRig;

// Runs a check once, at the first screen update from its time on (the panel updates the screen
// before every key poll and every pause count).
class CheckingPresenter final : public Presenter {
 public:
  explicit CheckingPresenter(VirtualClock& clock) : clock_(clock) {}
  void Present(const CellGrid&) override {
    if (check_ && clock_.NowMs() >= at_ms_) std::exchange(check_, nullptr)();
  }
  void At(long long at_ms, std::function<void()> check) {
    at_ms_ = at_ms;
    check_ = std::move(check);
  }
  bool checked() const { return !check_; }

 private:
  VirtualClock& clock_;
  long long at_ms_ = 0;
  std::function<void()> check_;
};

struct LinkRig {
  LinkRig() {
    ClearBreakRequest();
    link.on_line_error = HandleLineError;
    p.device_name = port.Name();
  }
  // Runs until the keyboard script ends.
  void RunUntil(long long end_ms) {
    keyboard.EndScriptAt(end_ms);
    EXPECT_THROW(RunPanel(p), ScriptEnded);
  }
  void TypeAt(long long at_ms, const std::string& text) {
    for (char ch : text) keyboard.TypeAt(at_ms, std::string(1, ch));
  }
  std::string Text(int row, int column, int length) const {
    return p.screen.Text(row, column, length);
  }

  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  CheckingPresenter presenter{clock};
  CountingBell bell;
  SerialLink link{port};
  Panel p{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
};

TEST(MemoryOverTheLink, WritesReachTheRigAndTheChannelIsRecalled) {
  LinkRig r;
  r.keyboard.TypeAt(10, "x");  // the title screen
  // The rig on VFO A at 14.200.00 USB: saved to bank 2, channel 5.
  r.keyboard.TypeAt(2000, kF9);
  r.TypeAt(2000, "c25");
  // A new configuration over bank 1, channel 1: 7.05 MHz, CW.
  r.keyboard.TypeAt(3000, kF9);
  r.TypeAt(3000, "n117.05\r3");
  // Memory function (bank 1, channel 0), then channel 1.
  r.keyboard.TypeAt(4000, kF1);
  r.keyboard.TypeAt(5000, kF3);
  // V, then A: the channel goes to VFO A and the rig works on it.
  r.keyboard.TypeAt(6500, "v");
  r.keyboard.TypeAt(6500, "a");
  r.presenter.At(6000, [&r] {
  EXPECT_EQ(r.rig.state().memory(2, 5).freq_hz, 14'200'000);
  EXPECT_EQ(r.rig.state().memory(2, 5).mode, 2);
  EXPECT_EQ(r.rig.state().memory(1, 1).freq_hz, 7'050'000);
  EXPECT_EQ(r.rig.state().memory(1, 1).mode, 3);
  EXPECT_EQ(r.rig.state().function, Function::kMemory);
  EXPECT_EQ(r.rig.state().channel, 1);
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(r.Text(9, 23, 2), "CW");
  EXPECT_EQ(r.Text(4, 25, 18), "MEMORY BANK 1 CH 1");
  });
  r.RunUntil(8000);

  EXPECT_TRUE(r.presenter.checked());
  EXPECT_EQ(r.bell.beeps, 0);
  EXPECT_EQ(r.rig.state().function, Function::kVfoA);
  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 7'050'000);
  EXPECT_EQ(r.rig.state().vfo_a.mode, 3);
  EXPECT_EQ(r.Text(4, 25, 12), " VFO-A      ");
  EXPECT_EQ(r.Text(5, 27, 10), "  7.050.00");
  EXPECT_EQ(r.Text(5, 53, 16), "V-A  7.050.00 CW");
}

}  // namespace
}  // namespace cat940::testing
