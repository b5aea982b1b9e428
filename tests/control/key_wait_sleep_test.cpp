// SPDX-License-Identifier: GPL-3.0-or-later
// A prompt's key wait on the serial link sleeps in a few waits instead of waking every few
// milliseconds, and ends as it does when every millisecond is looked at: with the same key, at
// the same moment, with the same characters received.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/pacing.h"
#include "link/serial/serial_link.h"
#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "support/case_names.h"
#include "support/scripted_keyboard.h"
#include "support/sleeping_clock.h"
#include "support/virtual_serial_port.h"
#include "support/watching_presenter.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940::testing {
namespace {

struct Case {
  std::string_view name;
  int start_second;       // of the time of day, at virtual time 0
  int into_second_ms;     // how far into that second the wait starts
  std::string_view sent;  // a command sent just before the wait, whose reply comes in it
  std::optional<std::int64_t> key_at_ms;  // a key typed at this time after the wait began
  long long most_waits;                   // of the sleeping wait, the reception run's included
};

// A panel on the serial link whose waits step through each millisecond (the virtual clock) or
// sleep to their end (SleepingClock, which counts them).
struct PromptOnLink {
  PromptOnLink(const Case& c, bool sleeping_waits)
      : time(c.start_second), sleeping_waits(sleeping_waits) {
    link.OpenLink(p);
    p.RxPacingNormal = p.RxPacing = kRxPacingNormal;
    time.SleepMs(c.into_second_ms);
    start_ms = time.NowMs();
    if (c.key_at_ms) keyboard.TypeAt(start_ms + *c.key_at_ms, "y");
    presenter.watch = [this] {
      ++presents;
      if (!whole_reply_at && p.ReplyBuffer.find(';') != std::string::npos) {
        whole_reply_at = time.NowMs();
      }
    };
    if (!c.sent.empty()) Send(p, c.sent);
  }

  VirtualClock time;
  VirtualTs940 rig;
  VirtualSerialPort port{time, rig};
  ScriptedKeyboard keyboard{time};
  SleepingClock sleeping{time, port, &keyboard};
  WatchingPresenter presenter;
  CountingBell bell;
  SerialLink link{port};
  bool sleeping_waits;
  Panel p{Program::kLive,
          Platform{keyboard, sleeping_waits ? static_cast<Clock&>(sleeping) : time, presenter, bell},
          link};
  std::int64_t start_ms = 0;
  long long presents = 0;  // one before each wait (and each key read)
  // When a screen update first saw the reply's end in ReplyBuffer.
  std::optional<std::int64_t> whole_reply_at;
};

class KeyWaitSleepTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyWaitSleepTest, SleepsInAFewWaitsAndEndsAsWhenEveryMillisecondIsLookedAt) {
  const Case& c = GetParam();
  PromptOnLink stepping(c, false);
  PromptOnLink sleeping(c, true);
  WaitForKeyOrTimeout(stepping.p);
  WaitForKeyOrTimeout(sleeping.p);

  EXPECT_EQ(sleeping.p.KeyText, stepping.p.KeyText);
  EXPECT_EQ(sleeping.p.KeyText, c.key_at_ms ? "y" : "");
  EXPECT_EQ(sleeping.time.NowMs(), stepping.time.NowMs());
  EXPECT_EQ(sleeping.time.SecondsOfMinute(), stepping.time.SecondsOfMinute());
  EXPECT_EQ(sleeping.p.ReplyBuffer, stepping.p.ReplyBuffer);
  EXPECT_EQ(sleeping.whole_reply_at, stepping.whole_reply_at);
  EXPECT_EQ(sleeping.whole_reply_at.has_value(), !c.sent.empty());
  EXPECT_LE(sleeping.sleeping.waits, c.most_waits);
  // Each wake updates the screen once, and only a wait comes between two updates: no polls.
  EXPECT_LE(sleeping.presents, sleeping.sleeping.waits + 1);
  EXPECT_EQ(sleeping.keyboard.keys_left(), 0u);
}

// Without a key the wait sleeps once, to the moment the seconds have moved on by 5 (across the
// minute's end too). A key wakes it; a reply costs the waits of its reception run.
const Case kCases[] = {
    {"QuietFromTheStartOfASecond", 0, 0, "", std::nullopt, 1},
    {"QuietFromLateInASecond", 30, 750, "", std::nullopt, 1},
    {"QuietAcrossTheMinute", 58, 999, "", std::nullopt, 1},
    {"AKeyWakesIt", 12, 300, "", 1500, 1},
    {"AKeyAtOnce", 12, 300, "", 0, 0},
    {"AKeyInTheLastMillisecond", 59, 0, "", 4999, 1},
    {"AReplyIsTakenAsItComes", 20, 100, "FA;", std::nullopt, 10},
    {"AReplyThenAKey", 57, 400, "IF;", 2000, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyWaitSleepTest, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace cat940::testing
