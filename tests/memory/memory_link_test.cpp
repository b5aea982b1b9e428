// SPDX-License-Identifier: GPL-3.0-or-later
// The whole of cat940 in virtual time over the serial link and the port double against the
// virtual TS-940S: memory writes reach the rig's memory, and the written channel is recalled,
// shown and copied into VFO A.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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

// The dial turned at the rig, and the first reply after it damaged in its 1 MHz digit (a dropped
// bit makes "4" a "$"): the panel drops that reply, and the write takes the rig's frequency
// from the next whole one.
TEST(MemoryOverTheLink, AGarbledReplyNeverReachesTheMemory) {
  LinkRig r;
  r.keyboard.TypeAt(10, "x");
  r.presenter.At(1500, [&r] {
    r.rig.FrontPanel("FA00014006780;");
    r.port.GarbleAnswers(7, '$');  // the information record's frequency, 00014006780
  });
  r.keyboard.TypeAt(2500, kF9);
  r.TypeAt(2500, "c47");
  r.RunUntil(3000);

  ASSERT_TRUE(r.presenter.checked());
  ASSERT_NE(r.port.received().find("IF0001$006780"), std::string::npos);  // the fault came
  EXPECT_EQ(r.port.sent().find("10006780"), std::string::npos);
  EXPECT_EQ(r.rig.state().memory(4, 7).freq_hz, 14'006'780);
  EXPECT_EQ(r.rig.state().memory(4, 7).mode, 2);
  EXPECT_EQ(r.Text(5, 27, 10), " 14.006.78");
  EXPECT_EQ(r.bell.beeps, 0);
}

// V switches to VFO B (7 050.00 kHz LSB, VFO A is at 14 200.00 kHz USB); F9 C comes at every
// moment of the half second after it (keys typed while V's handler runs are dropped). The write
// waits for a reply that came after the switch: each write holds VFO B's frequency and mode,
// none is refused.
TEST(MemoryOverTheLink, AWriteRightAfterTheVfoChangesHoldsTheNewVfo) {
  int of_b = 0;
  for (int delay = 0; delay <= 500; delay += 10) {
    SCOPED_TRACE(delay);
    LinkRig r;
    r.keyboard.TypeAt(10, "x");
    r.keyboard.TypeAt(2000, "v");
    r.keyboard.TypeAt(2000 + delay, kF9);
    r.TypeAt(2000 + delay, "c35");
    r.RunUntil(3500);
    const auto& stored = r.rig.state().memory(3, 5);
    EXPECT_EQ(r.bell.beeps, 0);
    if (stored.freq_hz == 0) {
      EXPECT_EQ(r.port.sent().find("MW"), std::string::npos);  // the key was dropped
    } else {
      ++of_b;
      EXPECT_EQ(stored.freq_hz, 7'050'000);
      EXPECT_EQ(stored.mode, 1);
    }
  }
  EXPECT_GT(of_b, 40);
}

// "+" steps VFO A from 14 200.00 to 14 210.00 kHz; F9 C 3 9 comes soon after, on a rig that
// answers at once and on one that answers 0.4 s late. The write holds the frequency the rig is
// on, not the one it has left, and the operator never has to press again.
struct AfterAChangeCase {
  const char* name;
  int key_after_ms;      // F9 after the change key
  int answer_delay_ms;   // the rig's answering delay
};

void PrintTo(const AfterAChangeCase& c, std::ostream* os) { *os << c.name; }

class WriteAfterAStep : public ::testing::TestWithParam<AfterAChangeCase> {};

TEST_P(WriteAfterAStep, HoldsTheFrequencyTheRigIsOn) {
  const AfterAChangeCase& c = GetParam();
  LinkRig r;
  r.port.SetAnswerDelayMs(c.answer_delay_ms);
  r.keyboard.TypeAt(10, "x");
  r.keyboard.TypeAt(3000, "+");
  r.keyboard.TypeAt(3000 + c.key_after_ms, kF9);
  r.TypeAt(3400 + c.key_after_ms, "c39");
  r.RunUntil(6000);

  EXPECT_EQ(r.rig.state().vfo_a.freq_hz, 14'210'000);
  EXPECT_EQ(r.rig.state().memory(3, 9).freq_hz, 14'210'000);
  EXPECT_EQ(r.rig.state().memory(3, 9).mode, 2);
  EXPECT_EQ(r.bell.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAfterAStep,
    ::testing::Values(AfterAChangeCase{"InTheWindowOnAQuickRig", 100, 4},
                      AfterAChangeCase{"RightAfterTheWindowOnAQuickRig", 200, 4},
                      AfterAChangeCase{"InTheWindowOnALateRig", 100, 400},
                      AfterAChangeCase{"RightAfterTheWindowOnALateRig", 200, 400},
                      AfterAChangeCase{"HalfASecondAfterOnALateRig", 500, 400},
                      // Later than a reply's limit: each reply comes after its query was given
                      // up, and must not be taken for the next query's.
                      AfterAChangeCase{"OnARigLaterThanTheLimit", 200, 900}),
    [](const auto& info) { return std::string(info.param.name); });

// In the memory function, F3 steps from channel 1 to channel 2 (MC102;); V B comes soon after.
// The copy holds channel 2, the one the label shows, on a quick rig and on a late one.
class CopyAfterAChannelStep : public ::testing::TestWithParam<AfterAChangeCase> {};

TEST_P(CopyAfterAChannelStep, HoldsTheChannelSteppedTo) {
  const AfterAChangeCase& c = GetParam();
  LinkRig r;
  r.rig.state().memory(1, 1) = {1'500'020, 3};
  r.rig.state().memory(1, 2) = {3'762'500, 1};
  r.rig.state().channel = 1;
  r.port.SetAnswerDelayMs(c.answer_delay_ms);
  r.keyboard.TypeAt(10, "x");
  r.keyboard.TypeAt(2000, kF1);
  r.keyboard.TypeAt(4000, kF3);
  r.keyboard.TypeAt(4000 + c.key_after_ms, "v");
  r.keyboard.TypeAt(4400 + c.key_after_ms, "b");
  r.RunUntil(7000);

  EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 3'762'500);
  EXPECT_EQ(r.rig.state().vfo_b.mode, 1);
  EXPECT_EQ(r.port.sent().find("FB00001500020"), std::string::npos);
  EXPECT_EQ(r.bell.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyAfterAChannelStep,
    ::testing::Values(AfterAChangeCase{"ATenthOfASecondAfterOnAQuickRig", 100, 4},
                      AfterAChangeCase{"AFifthOfASecondAfterOnAQuickRig", 200, 4},
                      AfterAChangeCase{"AFifthOfASecondAfterOnALateRig", 200, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty memory channel reports frequency 0 and mode 0: the reply is the rig's, not a broken
// one. The display follows it (the label's channel, the blanked mode column) without saying the
// rig does not answer, and V has nothing to copy.
TEST(MemoryOverTheLink, AnEmptyChannelIsShownAndNotCopied) {
  LinkRig r;
  r.rig.state().memory(1, 1) = {5'000'000, 5};
  r.rig.state().memory(1, 2) = {};
  r.rig.state().channel = 1;
  r.keyboard.TypeAt(10, "x");
  r.keyboard.TypeAt(2000, kF1);
  r.keyboard.TypeAt(3000, kF3);  // to channel 2, empty
  r.keyboard.TypeAt(8000, "v");
  r.keyboard.TypeAt(8500, "b");
  r.presenter.At(7900, [&r] {
    EXPECT_EQ(r.Text(4, 25, 18), "MEMORY BANK 1 CH 2");
    EXPECT_EQ(r.Text(5, 27, 10), "    000.00");
    EXPECT_EQ(r.Text(10, 23, 2), "  ");  // AM's place in the mode column
    for (int row = 14; row <= 16; ++row) {
      EXPECT_EQ(r.p.screen.RowText(row).find("No answer"), std::string::npos);
    }
  });
  r.RunUntil(9500);

  EXPECT_TRUE(r.presenter.checked());
  EXPECT_EQ(r.bell.beeps, 1);
  EXPECT_EQ(r.port.sent().find("FB"), std::string::npos);
  EXPECT_EQ(r.rig.state().vfo_b.freq_hz, 7'050'000);
}

}  // namespace
}  // namespace cat940::testing
