// SPDX-License-Identifier: GPL-3.0-or-later
// cat940 --unattended in virtual time: the title passes without a key, a failed line is tried
// again every few seconds until the rig answers (on the scripted transceiver, and on the serial
// link over the port double for a device pulled out and plugged in again), and the operator's
// keys at the prompt act as they do without the option.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "control/error_recovery.h"
#include "control/program.h"
#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "platform/break_request.h"
#include "support/panel_fixture.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

const std::string kTimeout = "An error #24 (DIVICE TIMEOUT) has been encountered.";
const std::string kPrompt = "HIT ANY KEY TO RESUME  (ESC TO ABORT)";
const std::string kReply = StatusReply().Frequency(3'762'500).Mode(1).Function(0);

struct Station : PanelRig {
  Station() {
    p.unattended = true;
    link.standing_reply = kReply;
  }
  bool ShowsTimeout() const {
    return Text(15, 16, static_cast<int>(kTimeout.size())) == kTimeout &&
           Text(25, 20, static_cast<int>(kPrompt.size())) == kPrompt;
  }
  bool ShowsRig() const {
    return Text(1, 22, 25) == "Kenwood TS940S Controller" && Text(5, 27, 10) == "  3.762.50";
  }
  // The connects made by each moment given, looked at as the moment comes.
  std::vector<int> ConnectsBy(const std::vector<std::int64_t>& moments) {
    std::vector<int> seen(moments.size(), -1);
    for (std::size_t i = 0; i < moments.size(); ++i) {
      link.At(moments[i], [this, &seen, i] { seen[i] = link.connects; });
    }
    EXPECT_EQ(Run(), kScriptEnded);
    return seen;
  }
};

int SyncRuns(const PanelRig& rig) {
  int runs = 0;
  for (const std::string& c : rig.link.Commands()) runs += c == "SC0;LK0;LO;";
  return runs;
}

TEST(Unattended, TheTitlePassesAndTheRigIsPolledWithoutAKey) {
  Station rig;
  rig.keyboard.TypeAt(20, "Q");  // while synchronising: held, as after the title's key
  rig.keyboard.EndScriptAt(2000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  ASSERT_FALSE(rig.link.sent.empty());
  EXPECT_EQ(rig.link.sent.front().command, "SC0;LK0;LO;");
  EXPECT_LT(rig.link.sent.front().at_ms, 50);
  EXPECT_GT(static_cast<int>(rig.link.Commands().size()), 7);  // polling after the six
  EXPECT_TRUE(rig.ShowsRig());
  EXPECT_EQ(rig.keyboard.keys_dropped(), 1);
  EXPECT_FALSE(rig.keyboard.held());
}

TEST(Unattended, AnOperatorWhoComesLaterFindsTheLivePanel) {
  Station rig;
  rig.keyboard.TypeAt(60'000, "Q");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.link.Commands().back(), "LO;");
}

TEST(Unattended, TheLineIsTriedAgainEveryFewSecondsUntilTheRigAnswers) {
  // Each try: the connect, the first command's second-long time-out, the prompt's wait.
  constexpr int kCycleMs = 1000 + kUnattendedRetryMs;
  Station rig;
  rig.link.interface_off = true;
  rig.link.At(2 * kCycleMs + 500, [&] {
    EXPECT_TRUE(rig.ShowsTimeout());
    EXPECT_TRUE(rig.p.rig.line_failed);  // the sharing answers "RPRT -5" meanwhile
    EXPECT_FALSE(rig.link.open());
    rig.link.interface_off = false;
  });
  rig.keyboard.EndScriptAt(3 * kCycleMs + 2000);
  const std::vector<int> connects =
      rig.ConnectsBy({100, kCycleMs - 100, kCycleMs + 100, 2 * kCycleMs + 100, 3 * kCycleMs + 100});
  EXPECT_EQ(connects, (std::vector<int>{1, 1, 2, 3, 4}));
  EXPECT_EQ(SyncRuns(rig), 1);  // only the last try got its commands out
  EXPECT_TRUE(rig.ShowsRig());
  EXPECT_FALSE(rig.ShowsTimeout());
  EXPECT_FALSE(rig.p.rig.line_failed);
}

TEST(Unattended, AFailureInTheMainLoopComesBackByItself) {
  Station rig;
  rig.link.At(2000, [&] { rig.link.interface_off = true; });
  rig.link.At(9000, [&] { rig.link.interface_off = false; });
  rig.keyboard.EndScriptAt(20'000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_GE(rig.link.connects, 3);
  EXPECT_EQ(SyncRuns(rig), 2);
  EXPECT_TRUE(rig.ShowsRig());
  EXPECT_FALSE(rig.p.rig.line_failed);
}

TEST(Unattended, AKeyAtThePromptResumesAtOnce) {
  Station rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(2000, "x");
  rig.keyboard.EndScriptAt(2500);
  EXPECT_EQ(rig.ConnectsBy({1900, 2100}), (std::vector<int>{1, 2}));
}

TEST(Unattended, EscAtThePromptStillEnds) {
  Station rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(3000, "\x1b");
  EXPECT_EQ(rig.Run(), 1);
  EXPECT_EQ(rig.link.connects, 1);
}

TEST(Unattended, WithoutTheOptionThePromptWaitsForAKey) {
  PanelRig rig;
  rig.link.interface_off = true;
  rig.keyboard.TypeAt(10, "x");
  rig.keyboard.EndScriptAt(10 * kUnattendedRetryMs);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 1);
}

TEST(Unattended, AnHourWithoutTheRigCostsOnlyItsTries) {
  Station rig;
  rig.link.interface_off = true;
  rig.keyboard.EndScriptAt(3'600'000);
  EXPECT_EQ(rig.Run(), kScriptEnded);
  EXPECT_EQ(rig.link.connects, 3'600'000 / (1000 + kUnattendedRetryMs) + 1);
  EXPECT_TRUE(rig.ShowsTimeout());
}

// Runs each action at the first screen update from its time on.
class TimedActions final : public Presenter {
 public:
  explicit TimedActions(Clock& clock) : clock_(clock) {}
  void At(std::int64_t at_ms, std::function<void()> action) {
    actions_.push_back({at_ms, std::move(action)});
  }
  void Present(const CellGrid&) override {
    for (Timed& t : actions_) {
      if (t.action && clock_.NowMs() >= t.at_ms) std::exchange(t.action, nullptr)();
    }
  }

 private:
  struct Timed {
    std::int64_t at_ms;
    std::function<void()> action;
  };
  Clock& clock_;
  std::vector<Timed> actions_;
};

int QueriesIn(const std::string& sent) {
  int n = 0;
  for (std::size_t at = sent.find(kStatusQuery); at != std::string::npos;
       at = sent.find(kStatusQuery, at + 1)) {
    ++n;
  }
  return n;
}

// The real serial link over the port double and the virtual TS-940S.
TEST(Unattended, AnAdapterPulledOutAndPluggedInAgainOverTheSerialLink) {
  ClearBreakRequest();
  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  ScriptedKeyboard keyboard{clock};
  TimedActions presenter{clock};
  CountingBell bell;
  SerialLink link{port};
  link.on_line_error = HandleLineError;
  Panel p{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
  p.device_name = port.Name();
  p.unattended = true;
  int queries_at_plug = -1;
  presenter.At(2000, [&] { port.Vanish(); });
  presenter.At(17'000, [&] {
    EXPECT_EQ(p.screen.Text(15, 16, 51), "An error #24 (DIVICE TIMEOUT) has been encountered.");
    EXPECT_EQ(port.open_count(), 1);  // the tries meanwhile found the device missing
    EXPECT_TRUE(p.rig.line_failed);
    queries_at_plug = QueriesIn(port.sent());
    port.Reappear();
  });
  keyboard.EndScriptAt(17'000 + 3 * kUnattendedRetryMs);
  EXPECT_THROW(RunPanel(p), ScriptEnded);
  ASSERT_GE(queries_at_plug, 1);
  EXPECT_EQ(port.open_count(), 2);  // opened again by itself, with no key
  EXPECT_GT(QueriesIn(port.sent()), queries_at_plug + 10);  // polling again
  EXPECT_EQ(p.screen.Text(5, 27, 10), " 14.200.00");
  EXPECT_EQ(p.screen.Text(15, 16, 8), std::string(8, ' '));
  EXPECT_FALSE(p.rig.line_failed);
}

}  // namespace
}  // namespace cat940::testing
