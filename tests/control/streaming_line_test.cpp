// SPDX-License-Identifier: GPL-3.0-or-later
// cat940 in virtual time on a line that never falls silent (a wrong device streaming text, or
// steady noise): start-up still ends within seconds, Q is still answered at once, and the
// operator is told in rows 14 to 16 what is wrong with the line until it behaves again.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/error_recovery.h"
#include "control/line_notice.h"
#include "control/program.h"
#include "link/formats.h"
#include "link/serial/serial_link.h"
#include "platform/break_request.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_serial_port.h"
#include "support/watching_presenter.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

constexpr int kStillRunning = -1;

struct StreamingRig {
  StreamingRig() {
    ClearBreakRequest();
    link.on_line_error = HandleLineError;
    p.device_name = port.Name();
    keyboard.TypeAt(10, "x");  // the title screen's key
  }
  int Run() {
    try {
      return RunPanel(p);
    } catch (const ScriptEnded&) {
      return kStillRunning;
    }
  }
  bool NoticeShown() const {
    for (const NoticeLine& line : LineNoticeFor(p.device_name)) {
      if (p.screen.RowText(line.row).find(line.text) == std::string::npos) return false;
    }
    return true;
  }
  bool Rows14To16Blank() const {
    for (int row = 14; row <= 16; ++row) {
      if (p.screen.RowText(row) != std::string(80, ' ')) return false;
    }
    return true;
  }

  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig, "/dev/ttyUSB0"};
  ScriptedKeyboard keyboard{clock};
  WatchingPresenter presenter;
  CountingBell bell;
  SerialLink link{port};
  Panel p{Program::kLive, Platform{keyboard, clock, presenter, bell}, link};
};

const std::string kQuery = std::string(kStatusQuery) + "\r";

struct Line {
  const char* what;
  bool line_errors;
};
const Line kLines[] = {{"text without a semicolon", false}, {"noise with framing errors", true}};

TEST(StreamingLineTest, StartUpEndsWithinFiveSecondsAndQIsAnsweredWithinHalfASecond) {
  for (const Line& line : kLines) {
    // Q at moments spread over a pass of the main loop.
    for (std::int64_t q_at : {6000, 6003, 6011, 6027, 6100, 6217}) {
      SCOPED_TRACE(::testing::Message() << line.what << ", Q at " << q_at);
      StreamingRig r;
      r.port.StreamLineErrors(line.line_errors);
      r.port.StartStreaming("ERROR 42 no such command\r\n");
      std::optional<std::int64_t> polling_from;
      r.presenter.watch = [&] {
        if (!polling_from && r.port.sent().find(kQuery) != std::string::npos)
          polling_from = r.clock.NowMs();
      };
      r.keyboard.TypeAt(q_at, "Q");
      EXPECT_EQ(r.Run(), 0);
      ASSERT_TRUE(polling_from.has_value());
      EXPECT_LT(*polling_from, 5000);  // the synchronisation is over, the main loop polls
      EXPECT_LT(r.clock.NowMs() - q_at, 500);
      EXPECT_EQ(r.port.sent().substr(r.port.sent().size() - 4), "LO;\r");
    }
  }
}

TEST(StreamingLineTest, TheNoticeComesAfterSecondsOfStreamingAndGoesWhenTheLineBehaves) {
  // Text without a semicolon. (Under steady noise every line error sends a fresh status query,
  // and the virtual rig answers each of them: its answers keep the line busy long after the
  // noise has gone, so that case is shown by the test below.)
  {
    StreamingRig r;
    std::optional<std::int64_t> shown_at, gone_at;
    bool lock_message_at_end = false;
    r.presenter.watch = [&] {
      const std::int64_t now = r.clock.NowMs();
      if (now >= 2000 && now < 2010 && !r.port.StartedStreaming()) {
        r.rig.FrontPanel("LK1;");  // the lock-out message stands in row 15 before the noise
                r.port.StartStreaming("\x55\xaa\x13");
      }
      if (now >= 9000 && r.port.StartedStreaming()) r.port.StopStreaming();
      if (!shown_at && r.NoticeShown()) shown_at = now;
      if (shown_at && !gone_at && !r.NoticeShown()) gone_at = now;
      lock_message_at_end =
          r.p.screen.Text(15, 15, 46) == "Selected keys will be locked out at this time!";
    };
    r.keyboard.EndScriptAt(11'000);
    EXPECT_EQ(r.Run(), kStillRunning);
    EXPECT_FALSE(r.p.rig.streaming);
    ASSERT_TRUE(shown_at.has_value());
    // The line has been busy since the reply that was arriving when the noise began.
    EXPECT_GE(*shown_at, 2000 + kStreamingReportMs - 150);
    EXPECT_LE(*shown_at, 2000 + kStreamingReportMs + 500);
    ASSERT_TRUE(gone_at.has_value());
    EXPECT_GE(*gone_at, 9000);
    EXPECT_LE(*gone_at, 9500);
    EXPECT_EQ(r.p.screen.Text(14, 1, 14), std::string(14, ' '));
    EXPECT_EQ(r.p.screen.RowText(16), std::string(80, ' '));
    // The polling goes on: the lock-out message the notice covered is back from the next reply.
    EXPECT_TRUE(lock_message_at_end);
    EXPECT_EQ(r.p.screen.Text(5, 27, 10), " 14.200.00");
  }
}

TEST(StreamingLineTest, SteadyNoiseWithLineErrorsShowsTheNoticeWhileThePanelRuns) {
  StreamingRig r;
  std::optional<std::int64_t> shown_at;
  r.presenter.watch = [&] {
    if (r.clock.NowMs() >= 2000 && !r.port.StartedStreaming()) {
      r.port.StreamLineErrors(true);
      r.port.StartStreaming("\x55\xaa\x13");
    }
    if (!shown_at && r.NoticeShown()) shown_at = r.clock.NowMs();
  };
  r.keyboard.TypeAt(9000, "q");
  EXPECT_EQ(r.Run(), 0);
  ASSERT_TRUE(shown_at.has_value());
  EXPECT_GE(*shown_at, 2000 + kStreamingReportMs - 150);
  EXPECT_LE(*shown_at, 2000 + kStreamingReportMs + 500);
  EXPECT_LT(r.clock.NowMs(), 9500);
}

TEST(StreamingLineTest, TheNoticeNamesTheDeviceAndFitsTheScreen) {
  StreamingRig r;
  r.port.StartStreaming("x");
  r.keyboard.EndScriptAt(6000);
  EXPECT_EQ(r.Run(), kStillRunning);
  EXPECT_TRUE(r.NoticeShown());
  EXPECT_NE(r.p.screen.RowText(14).find("/dev/ttyUSB0"), std::string::npos);
  EXPECT_EQ(r.p.screen.At(15, 40).foreground, 13);

  const std::string long_path(120, 'd');
  for (const NoticeLine& line : LineNoticeFor("/dev/serial/by-id/" + long_path)) {
    EXPECT_LE(line.text.size(), 80u);
  }
  EXPECT_NE(LineNoticeFor("/dev/serial/by-id/" + long_path)[0].text.find("...ddd"),
            std::string::npos);
}

TEST(StreamingLineTest, AKeyTakesTheRowsForItsHandlerAndTheNoticeComesBackAfter) {
  StreamingRig r;
  r.p.device_name = "/dev/ttyUSB0";
  r.p.LastFlagsField = "LK1;HD0;MS0";
  r.p.rig.streaming = true;
  KeepLineNoticeCurrent(r.p);
  EXPECT_TRUE(r.NoticeShown());
  PutAwayLineNotice(r.p);  // a key's handler is about to run
  EXPECT_TRUE(r.Rows14To16Blank());
  // What the notice covered is redrawn from the next reply.
  EXPECT_EQ(r.p.LastFlagsField, "");
  KeepLineNoticeCurrent(r.p);  // the next pass, the line still streaming
  EXPECT_TRUE(r.NoticeShown());
  r.p.rig.streaming = false;
  KeepLineNoticeCurrent(r.p);
  EXPECT_TRUE(r.Rows14To16Blank());
  EXPECT_EQ(r.p.line_notice_shown, LineNotice::kNone);
}

TEST(StreamingLineTest, TheModeMenuGetsCleanRowsAndTheNoticeReturnsAfterIt) {
  StreamingRig r;
  r.port.StartStreaming("x");
  r.keyboard.TypeAt(6000, "M");  // the mode menu in rows 14 to 16
  r.keyboard.TypeAt(6300, "\x1b");
  bool menu_clean = false;
  r.presenter.watch = [&] {
    if (r.clock.NowMs() >= 6100 && r.clock.NowMs() < 6200) {
      // Nothing of the notice beside the menu's lines (columns 22 to 59).
      menu_clean = r.p.screen.Text(14, 22, 7) == "LSB = 1";
      for (int row : {14, 15}) {
        menu_clean = menu_clean && r.p.screen.Text(row, 1, 21) == std::string(21, ' ') &&
                     r.p.screen.Text(row, 60, 21) == std::string(21, ' ');
      }
    }
  };
  r.keyboard.EndScriptAt(7000);
  EXPECT_EQ(r.Run(), kStillRunning);
  EXPECT_TRUE(menu_clean);
  EXPECT_TRUE(r.NoticeShown());
}

TEST(StreamingLineTest, NormalPollingNeverShowsTheNotice) {
  StreamingRig r;
  bool ever_shown = false;
  r.presenter.watch = [&] { ever_shown = ever_shown || r.p.rig.streaming || r.NoticeShown(); };
  r.keyboard.EndScriptAt(60'000);
  EXPECT_EQ(r.Run(), kStillRunning);
  EXPECT_FALSE(ever_shown);
  EXPECT_TRUE(r.Rows14To16Blank());
  EXPECT_EQ(r.p.screen.Text(5, 27, 10), " 14.200.00");
}

}  // namespace
}  // namespace cat940::testing
