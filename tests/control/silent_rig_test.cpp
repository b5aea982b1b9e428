// SPDX-License-Identifier: GPL-3.0-or-later
// cat940 in virtual time against a rig that does not answer, or answers late: the panel says so
// in rows 14 to 16 after seconds of silence and takes it back at the first good reply; one
// status query waits for its reply at a time, so the line carries only a few queries a second;
// and an idle panel sleeps through its waits instead of waking every millisecond.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "control/error_recovery.h"
#include "control/line_notice.h"
#include "control/main_loop.h"
#include "control/program.h"
#include "link/formats.h"
#include "link/pacing.h"
#include "link/serial/serial_link.h"
#include "platform/break_request.h"
#include "screen/status_polling.h"
#include "support/scripted_keyboard.h"
#include "support/sleeping_clock.h"
#include "support/virtual_serial_port.h"
#include "support/watching_presenter.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

// The panel on the real serial link over the port double; its waits either step through each
// millisecond (the virtual clock itself) or sleep to their end (SleepingClock, which counts).
struct LiveRig {
  explicit LiveRig(bool sleeping_waits = false) : sleeping_waits(sleeping_waits) {
    ClearBreakRequest();
    link.on_line_error = HandleLineError;
    p.device_name = port.Name();
    keyboard.TypeAt(10, "x");  // the title screen's key
  }
  void RunUntil(std::int64_t end_ms) {
    keyboard.EndScriptAt(end_ms);
    EXPECT_THROW(RunPanel(p), ScriptEnded);
  }
  bool Shows(const std::vector<NoticeLine>& notice) const {
    for (const NoticeLine& line : notice) {
      if (p.screen.RowText(line.row).find(line.text) == std::string::npos) return false;
    }
    return true;
  }
  bool SilentNoticeShown() const { return Shows(SilentRigNoticeFor(p.device_name)); }
  // Status queries sent so far.
  int Queries() const {
    int n = 0;
    for (std::size_t at = port.sent().find(kStatusQuery); at != std::string::npos;
         at = port.sent().find(kStatusQuery, at + 1)) {
      ++n;
    }
    return n;
  }

  bool sleeping_waits;
  VirtualClock time;
  VirtualTs940 rig;
  VirtualSerialPort port{time, rig, "/dev/ttyUSB0"};
  SleepingClock sleeping{time, port, &keyboard};
  ScriptedKeyboard keyboard{time};
  WatchingPresenter presenter;
  CountingBell bell;
  SerialLink link{port};
  Panel p{Program::kLive,
          Platform{keyboard, sleeping_waits ? static_cast<Clock&>(sleeping) : time, presenter, bell},
          link};
};

constexpr std::int64_t kSilenceFrom = 5000;

TEST(SilentRigTest, TheNoticeComesAfterThreeSecondsOfSilenceAndGoesAtTheFirstGoodReply) {
  LiveRig r;
  std::optional<std::int64_t> shown_at, gone_at;
  std::optional<int> queries_at_8000, queries_at_18000;
  std::string row_14_shown;
  r.presenter.watch = [&] {
    const std::int64_t now = r.time.NowMs();
    if (now >= kSilenceFrom && now < 20'000) r.port.SetAnswering(false);
    if (now >= 20'000) r.port.SetAnswering(true);
    if (now >= 8000 && !queries_at_8000) queries_at_8000 = r.Queries();
    if (now >= 18'000 && !queries_at_18000) queries_at_18000 = r.Queries();
    if (!shown_at && r.SilentNoticeShown()) {
      shown_at = now;
      row_14_shown = r.p.screen.RowText(14);
    }
    if (shown_at && !gone_at && !r.SilentNoticeShown()) gone_at = now;
  };
  r.RunUntil(22'000);
  ASSERT_TRUE(shown_at.has_value());
  EXPECT_GE(*shown_at, kSilenceFrom + kSilentRigReportMs);
  EXPECT_LE(*shown_at, kSilenceFrom + kSilentRigReportMs + kStatusReplyLimitMs + 200);
  EXPECT_NE(row_14_shown.find("/dev/ttyUSB0"), std::string::npos);
  // While silent, one query each two reply limits (its own, then the wait for a late reply),
  // not one every line time of a query.
  const int queries = *queries_at_18000 - *queries_at_8000;
  EXPECT_GE(queries, 10'000 / (2 * kStatusReplyLimitMs) - 1);
  EXPECT_LE(queries, 10'000 / (2 * kStatusReplyLimitMs) + 1);
  ASSERT_TRUE(gone_at.has_value());
  EXPECT_GE(*gone_at, 20'000);
  EXPECT_LE(*gone_at, 20'000 + 2 * kStatusReplyLimitMs + 200);
  EXPECT_FALSE(r.p.rig.silent);
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(r.p.screen.RowText(row), std::string(80, ' '));
}

TEST(SilentRigTest, KeysAreAnsweredWhileTheRigIsSilent) {
  LiveRig r;
  r.port.SetAnswering(false);
  r.keyboard.TypeAt(6000, "Q");
  EXPECT_EQ(RunPanel(r.p), 0);
  EXPECT_LE(r.time.NowMs(), 6000 + kStatusReplySliceMs + 50);
}

TEST(SilentRigTest, ALateRigIsAskedOnceForEachReplyAndShownWithoutANotice) {
  LiveRig r;
  bool ever_shown = false;
  int queries_at_5000 = 0;
  r.presenter.watch = [&] {
    const std::int64_t now = r.time.NowMs();
    if (now >= 5000 && queries_at_5000 == 0) {
      r.port.SetAnswerDelayMs(400);  // an adapter that answers late
      queries_at_5000 = r.Queries();
    }
    if (now >= 9000 && now < 9010) r.rig.FrontPanel("FA00007050000;");
    ever_shown = ever_shown || r.p.line_notice_shown != LineNotice::kNone;
  };
  r.RunUntil(15'000);
  // Each query waits for its reply: 400 ms of delay, then 50 characters.
  const int queries = r.Queries() - queries_at_5000;
  EXPECT_LE(queries, 10'000 / 400);
  EXPECT_GE(queries, 10'000 / (400 + 30 + 115 + 50));
  EXPECT_FALSE(ever_shown);
  EXPECT_EQ(r.p.screen.Text(5, 27, 10), "  7.050.00");
}

// A reply is decoded as soon as it is whole: the line stands quiet after the reply's last
// character only for the silence that shows it whole, and the next query follows.
TEST(SilentRigTest, OnAGoodLineTheNextQueryFollowsTheSilenceAfterAReply) {
  LiveRig r;
  std::int64_t longest_quiet_ms = 0;
  r.presenter.watch = [&] {
    if (r.time.NowMs() < 5000 || !r.port.LineQuiet()) return;
    longest_quiet_ms = std::max(longest_quiet_ms, r.time.NowMs() - r.port.last_landing_ms());
  };
  r.RunUntil(15'000);
  EXPECT_GE(longest_quiet_ms, kRxPacingNormal);
  EXPECT_LE(longest_quiet_ms, kRxPacingNormal + 3);
}

// An idle pass on a good line: the query, a wait for the reply's first characters, a run that
// sleeps until the reply can be whole and then through the silence after it.
TEST(SilentRigTest, AnIdlePassSleepsInAFewWaitsAndPollsAsOften) {
  LiveRig stepping;
  LiveRig sleeping(true);
  long long waits_before = 0;
  int queries_before = 0;
  sleeping.presenter.watch = [&] {
    if (sleeping.time.NowMs() < 5000) {
      waits_before = sleeping.sleeping.waits;
      queries_before = sleeping.Queries();
    }
  };
  stepping.RunUntil(15'000);
  sleeping.RunUntil(15'000);
  const int passes = sleeping.Queries() - queries_before;
  ASSERT_GT(passes, 0);
  EXPECT_LE(double(sleeping.sleeping.waits - waits_before) / passes, 4.0);
  // The same polling, and the same screen, as when every millisecond is looked at.
  EXPECT_NEAR(sleeping.Queries(), stepping.Queries(), stepping.Queries() / 100.0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(sleeping.p.screen.RowText(row), stepping.p.screen.RowText(row)) << "row " << row;
  }
}

TEST(SilentRigTest, ASilentRigCostsAFewWaitsASecond) {
  LiveRig r(true);
  long long waits_at_5000 = -1;
  r.presenter.watch = [&] {
    if (r.time.NowMs() >= 4000) r.port.SetAnswering(false);
    if (r.time.NowMs() >= 5000 && waits_at_5000 < 0) waits_at_5000 = r.sleeping.waits;
  };
  r.RunUntil(15'000);
  const double per_second = double(r.sleeping.waits - waits_at_5000) / 10;
  EXPECT_LE(per_second, 1000.0 / kStatusReplySliceMs + 1000.0 / kStatusReplyLimitMs + 1);
  EXPECT_TRUE(r.SilentNoticeShown());
}

// The adapter pulled out while a pass waits for its reply: after the resume the synchronisation
// reads its records with its own pacing, not as the rest of a status reply.
TEST(SilentRigTest, AFailureDuringTheReplyWaitLeavesNoAwaitedReplyBehind) {
  LiveRig r;
  bool vanished = false;
  bool synchronised = false;
  bool status_awaited_in_synchronisation = false;
  r.presenter.watch = [&] {
    if (!vanished && r.time.NowMs() >= 5000 && r.p.rig.awaited_reply_chars != 0) {
      r.port.Vanish();
      vanished = true;
    }
    if (vanished && r.time.NowMs() >= 5500) r.port.Reappear();
    if (vanished && r.p.RxPacing == kRxPacingStartup) {
      synchronised = true;
      if (r.p.rig.awaited_reply_chars == kStatusReplyLength) status_awaited_in_synchronisation = true;
    }
  };
  r.keyboard.TypeAt(6000, " ");  // resumes at the error prompt
  r.RunUntil(9000);
  ASSERT_TRUE(vanished);
  EXPECT_TRUE(synchronised);
  EXPECT_FALSE(status_awaited_in_synchronisation);
  EXPECT_EQ(r.p.screen.Text(5, 27, 10), " 14.200.00");
}

}  // namespace
}  // namespace cat940::testing
