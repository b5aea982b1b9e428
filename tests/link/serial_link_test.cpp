// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serial/serial_link.h"

#include <gtest/gtest.h>

#include "link/formats.h"
#include "panel/failures.h"
#include "panel/operations.h"
#include "platform/break_request.h"
#include "support/serial_link_fixture.h"
#include "virtual_ts940/line_timing.h"

namespace cat940::testing {
namespace {

// The rig's answer to the status query in its start state.
constexpr std::string_view kStartReply = "LK0;HD0;MS0;IF0001420000000000+00000010002000    ;";

double CharacterTimesMs(int n) { return n * kCharacterTimeNs / 1e6; }

int FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const LinkFailure& failure) {
    return failure.number;
  }
  return 0;
}

class SerialLinkTest : public ::testing::Test, public LinkFixture {};

TEST_F(SerialLinkTest, SendsTheTextAndOneCarriageReturnAndReturnsWhenTheyHaveLeft) {
  Send(panel, "FN1;");
  EXPECT_EQ(port.sent(), "FN1;\r");
  // Five characters at 4800 baud, 8N2, have left the port by the time SendCommand returns.
  EXPECT_GE(clock.NowMs(), CharacterTimesMs(5));
  EXPECT_LT(clock.NowMs(), CharacterTimesMs(5) + 1);
  EXPECT_EQ(rig.state().function, Function::kVfoB);
  EXPECT_EQ(panel.CommandText, "FN1;");
}

TEST_F(SerialLinkTest, ClearToSendOffForOneSecondIsADeviceTimeout) {
  struct Case {
    const char* what;
    std::function<void(LinkFixture&)> switch_off;
  };
  const Case cases[] = {
      {"CTS and DSR off", [](LinkFixture& f) { f.port.SetModemLines(false); }},
      {"interface switched off", [](LinkFixture& f) { f.rig.SwitchOff(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkFixture f;
    c.switch_off(f);
    EXPECT_EQ(FailureOf([&] { Send(f.panel, "FN1;"); }), kDeviceTimeout);
    EXPECT_GE(f.clock.NowMs(), kClearToSendLimitMs);
    EXPECT_LE(f.clock.NowMs(), kClearToSendLimitMs + 2);
    EXPECT_EQ(f.port.sent(), "");
  }
}

TEST_F(SerialLinkTest, LinesComingBackWithinTheSecondLetTheCommandThrough) {
  port.SetModemLinesOffUntil(900);
  Send(panel, "RX;");
  EXPECT_EQ(port.sent(), "RX;\r");
  EXPECT_GE(clock.NowMs(), 900 + CharacterTimesMs(4));
  EXPECT_LT(clock.NowMs(), 900 + CharacterTimesMs(4) + 2);
}

TEST_F(SerialLinkTest, KeepsTheLast50CharactersOfARun) {
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += static_cast<char>('A' + i % 26);
  port.Arrive(sixty);
  clock.SleepMs(3);
  StepBoundary(panel);
  EXPECT_EQ(port.received(), sixty);  // one run took all of it
  EXPECT_EQ(link.runs(), 1);
  EXPECT_EQ(panel.ReplyBuffer, sixty.substr(10));
}

TEST_F(SerialLinkTest, TwoRepliesInARowLeaveTheSecond) {
  const std::string first(kStartReply);
  std::string second = first;
  second[2] = '1';
  port.Arrive(first + second);
  clock.SleepMs(3);
  StepBoundary(panel);
  EXPECT_EQ(panel.ReplyBuffer, second);
}

TEST_F(SerialLinkTest, AReplyDuringAPauseIsCollectedAndThePauseKeepsItsCount) {
  panel.CommandText = std::string(kStatusQuery);
  SendCommand(panel);
  const std::int64_t start = clock.NowMs();
  BusyWait(panel, 400);
  EXPECT_EQ(panel.ReplyBuffer, kStartReply);
  EXPECT_EQ(link.runs(), 1);
  // Every count of a pause is a millisecond: the pause's own 400, and the run's pacing pause
  // after each of its reads. The run's time came on top of the 400.
  const std::int64_t elapsed = clock.NowMs() - start;
  EXPECT_EQ(elapsed, presenter.presents);
  EXPECT_GE(port.reads(), 2);
  EXPECT_EQ(presenter.presents - kRxPacingNormal * port.reads(), 400);
}

TEST_F(SerialLinkTest, CharactersArrivingDuringThePacingPauseBelongToTheSameRun) {
  // A reply in two pieces, 10 ms apart: shorter than the 15-count pacing pause.
  port.ArriveAt(0, "LK0;HD0;MS0;");
  port.ArriveAt(12 * 2.3 + 10, "IF0001420000000000+00000010002000    ;");
  clock.SleepMs(3);
  StepBoundary(panel);
  EXPECT_EQ(panel.ReplyBuffer, kStartReply);
  EXPECT_EQ(link.runs(), 1);
  EXPECT_GT(port.reads(), 2);
}

TEST_F(SerialLinkTest, LumpsLongerThanThePacingSplitAReplyUnlessThePacingIsLonger) {
  struct Case {
    int lump_ms;
    int pacing;
    bool one_run;
  };
  const Case cases[] = {{0, 15, true}, {16, 15, false}, {16, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lumps " << c.lump_ms << " ms, pacing " << c.pacing);
    LinkFixture f;
    f.panel.RxPacing = c.pacing;
    f.port.DeliverInLumps(c.lump_ms);
    f.port.Arrive(kStartReply);
    while (f.port.Waiting() == 0) f.clock.SleepMs(1);
    StepBoundary(f.panel);
    EXPECT_EQ(f.panel.ReplyBuffer.size() == kStartReply.size(), c.one_run);
    EXPECT_EQ(f.link.runs(), 1);
  }
}

TEST_F(SerialLinkTest, ALineErrorIsReportedOnceAndThePauseGoesOn) {
  const LineFault faults[] = {LineFault::kFraming, LineFault::kOverrun, LineFault::kBreak};
  for (LineFault fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault));
    LinkFixture f;
    int reports = 0;
    // What the error handler does with 57: a fresh start with a new status query.
    f.link.on_line_error = [&](Panel& p) {
      ++reports;
      p.ReplyBuffer.clear();
      Send(p, kStatusQuery);
    };
    f.panel.CommandText = std::string(kStatusQuery);
    SendCommand(f.panel);
    f.port.InjectLineFault(fault);
    const std::int64_t start = f.clock.NowMs();
    BusyWait(f.panel, 400);  // no failure unwinds it
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(f.port.sent(), std::string(kStatusQuery) + "\r" + std::string(kStatusQuery) + "\r");
    // The fresh query's answer was collected during the rest of the pause.
    EXPECT_EQ(f.panel.ReplyBuffer, kStartReply);
    EXPECT_GE(f.clock.NowMs() - start, 400);
  }
}

TEST_F(SerialLinkTest, ALineErrorWithoutAHookUnwindsAsFailure57) {
  Send(panel, kStatusQuery);
  port.InjectLineFault(LineFault::kFraming);
  EXPECT_EQ(FailureOf([&] { BusyWait(panel, 400); }), kDeviceIoError);
  EXPECT_FALSE(link.receiving());
}

TEST_F(SerialLinkTest, AFullReceiveBufferIsAnOverflow) {
  port.Flood(VirtualSerialPort::kReceiveBufferSize + 1);
  EXPECT_EQ(FailureOf([&] { StepBoundary(panel); }), kReceiveOverflow);
  EXPECT_FALSE(link.receiving());
}

TEST_F(SerialLinkTest, AFullButNotOverflowingBufferIsRead) {
  port.Flood(VirtualSerialPort::kReceiveBufferSize);
  StepBoundary(panel);
  EXPECT_EQ(port.received().size(), static_cast<std::size_t>(VirtualSerialPort::kReceiveBufferSize));
  EXPECT_EQ(panel.ReplyBuffer.size(), static_cast<std::size_t>(kReplyBufferLength));
}

TEST_F(SerialLinkTest, AVanishedDeviceIsADeviceTimeout) {
  struct Case {
    const char* what;
    std::function<void(LinkFixture&)> action;
  };
  const Case cases[] = {
      {"sending",
       [](LinkFixture& f) {
         f.port.Vanish();
         Send(f.panel, "FN1;");
       }},
      {"at a step boundary",
       [](LinkFixture& f) {
         f.port.Vanish();
         StepBoundary(f.panel);
       }},
      {"during a run",
       [](LinkFixture& f) {
         Send(f.panel, kStatusQuery);
         f.presenter.at_count = 20;  // inside the run's pacing pause
         f.presenter.at_present = [&f] { f.port.Vanish(); };
         BusyWait(f.panel, 400);
       }},
      {"reopening at a restart",
       [](LinkFixture& f) {
         f.link.Close();
         f.port.Vanish();
         f.link.OpenLink(f.panel);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkFixture f;
    EXPECT_EQ(FailureOf([&] { c.action(f); }), kDeviceTimeout);
    EXPECT_FALSE(f.link.receiving());
  }
}

TEST_F(SerialLinkTest, AStreamingLineDoesNotLockOutTheKeyboard) {
  port.StartStreaming("noise");
  keyboard.TypeAt(100, "Q");
  // A run without a bound would last until the noise stops, long after this.
  presenter.at_count = 5000;
  presenter.at_present = [this] { port.StopStreaming(); };
  clock.SleepMs(3);
  StepBoundary(panel);  // returns after the bound, although the line never falls silent
  EXPECT_GE(clock.NowMs(), 3 + kBusyLineLimitMs);
  EXPECT_LE(clock.NowMs(), 3 + kBusyLineLimitMs + kRxPacingNormal + 1);
  EXPECT_EQ(link.runs(), 1);
  // While the line stays busy, a run ends after a shorter time of its own.
  const std::int64_t before = clock.NowMs();
  const std::size_t taken = port.received().size();
  StepBoundary(panel);
  EXPECT_GE(clock.NowMs(), before + kBusyLineRunMs);
  EXPECT_LE(clock.NowMs(), before + kBusyLineRunMs + kRxPacingNormal + 1);
  EXPECT_GT(port.received().size(), taken);
  EXPECT_EQ(link.runs(), 2);
  ReadKey(panel);
  EXPECT_EQ(panel.KeyText, "Q");
  EXPECT_LT(clock.NowMs(), 3 + kBusyLineLimitMs + 2 * (kBusyLineRunMs + kRxPacingNormal) + 5);
}

TEST_F(SerialLinkTest, APauseOnAStreamingLineEndsWithinItsCountsAndTheAllowance) {
  struct Case {
    const char* what;
    bool line_errors;  // steady noise: every character carries a framing error
    int pacing;
  };
  const Case cases[] = {{"text without pause", false, kRxPacingNormal},
                        {"text without pause, start-up pacing", false, kRxPacingStartup},
                        {"noise with framing errors", true, kRxPacingNormal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkFixture f;
    f.panel.RxPacing = c.pacing;
    // What the error handler does with 57: a fresh status query, 13 characters on the line.
    f.link.on_line_error = [](Panel& p) {
      p.ReplyBuffer.clear();
      Send(p, kStatusQuery);
    };
    f.port.StreamLineErrors(c.line_errors);
    f.port.StartStreaming("0123456789");
    const std::int64_t start = f.clock.NowMs();
    BusyWait(f.panel, 120);
    const std::int64_t elapsed = f.clock.NowMs() - start;
    EXPECT_GE(elapsed, 120);
    EXPECT_LE(elapsed, 120 + kPauseReceptionAllowanceMs + kBusyLineLimitMs + c.pacing);
    EXPECT_LE(f.panel.ReplyBuffer.size(), static_cast<std::size_t>(kReplyBufferLength));
  }
}

TEST_F(SerialLinkTest, ALineBusyForSecondsIsReportedUntilItFallsSilent) {
  port.StartStreaming("garbage without a semicolon ");
  BusyWait(panel, kStreamingReportMs - 500);
  EXPECT_FALSE(panel.rig.streaming);
  BusyWait(panel, 600);
  EXPECT_TRUE(panel.rig.streaming);
  port.StopStreaming();
  BusyWait(panel, kRxPacingNormal + 5);
  EXPECT_FALSE(panel.rig.streaming);
}

TEST_F(SerialLinkTest, PollingARigNeverCountsAsAStreamingLine) {
  // Query after query for ten seconds, each answered by a whole reply: the line falls silent
  // between them, so reception always ends by its pacing pause.
  while (clock.NowMs() < 10'000) {
    Send(panel, kStatusQuery);
    StepBoundary(panel);
    ReadKey(panel);
    EXPECT_FALSE(panel.rig.streaming) << "at " << clock.NowMs();
  }
  EXPECT_EQ(panel.ReplyBuffer, kStartReply);
}

TEST_F(SerialLinkTest, TheBreakKeyEndsARun) {
  port.StartStreaming("noise");
  presenter.at_count = 10;
  presenter.at_present = [] { RequestBreak(); };
  clock.SleepMs(3);
  EXPECT_THROW(StepBoundary(panel), ProgramBreak);
  ClearBreakRequest();
  EXPECT_FALSE(link.receiving());
  EXPECT_LT(port.received().size(), 40u);
}

TEST_F(SerialLinkTest, CloseEndsReceptionAndTheLinkOpensAgain) {
  Send(panel, kStatusQuery);
  link.Close();
  EXPECT_FALSE(port.IsOpen());
  clock.SleepMs(200);
  StepBoundary(panel);
  EXPECT_EQ(panel.ReplyBuffer, "");
  link.Close();  // closing a closed link does nothing

  link.OpenLink(panel);
  Send(panel, kStatusQuery);
  BusyWait(panel, 200);
  EXPECT_EQ(panel.ReplyBuffer, kStartReply);
  EXPECT_EQ(port.open_count(), 2);
}

TEST_F(SerialLinkTest, ConnectOpensTheLinkAndSendsNothing) {
  link.Close();
  link.Connect(panel);
  EXPECT_TRUE(link.armed());
  EXPECT_EQ(port.open_count(), 2);
  EXPECT_EQ(port.received(), "");  // the synchronisation is the control flow's, after Connect
}

}  // namespace
}  // namespace cat940::testing
