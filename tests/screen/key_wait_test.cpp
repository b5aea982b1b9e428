// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "panel/operations.h"
#include "screen/screen_routines.h"
#include "screen_fixture.h"

namespace cat940 {
namespace {

using testing::ScreenFixture;

TEST(WaitForKeyOrTimeout, AKeyEndsTheWaitAtOnce) {
  ScreenFixture f;
  f.keyboard.TypeAt(1500, "y");
  WaitForKeyOrTimeout(f.panel);
  EXPECT_EQ(f.panel.KeyText, "y");
  EXPECT_GE(f.clock.NowMs(), 1500);
  EXPECT_LT(f.clock.NowMs(), 1500 + 2 * kKeyWaitPollMs);
  EXPECT_EQ(f.keyboard.keys_left(), 0u);
}

// The keyboard is not flushed first: a key typed before the call is the answer.
TEST(WaitForKeyOrTimeout, AKeyTypedBeforeTheCallEndsItAtOnce) {
  ScreenFixture f;
  f.keyboard.Type("n");
  f.clock.SleepMs(300);
  WaitForKeyOrTimeout(f.panel);
  EXPECT_EQ(f.panel.KeyText, "n");
  EXPECT_EQ(f.clock.NowMs(), 300);
}

TEST(WaitForKeyOrTimeout, ExtendedKeysEndItToo) {
  ScreenFixture f;
  f.keyboard.TypeAt(200, ExtendedKey(59));
  WaitForKeyOrTimeout(f.panel);
  EXPECT_EQ(f.panel.KeyText, ExtendedKey(59));
}

// Without a key the wait ends when the seconds of the time of day have moved on by five, across
// the minute's end too: between 4 and 5 seconds of wall time.
TEST(WaitForKeyOrTimeout, TimesOutFiveClockSecondsLaterAcrossTheMinute) {
  struct Case {
    int start_second;
    int into_second_ms;  // how far into that second the wait starts
    int end_second;
    std::int64_t waited_ms;
  };
  for (const Case& c : {Case{0, 0, 5, 5000}, Case{58, 0, 3, 5000}, Case{58, 999, 3, 4001},
                        Case{55, 0, 0, 5000}, Case{59, 500, 4, 4500}, Case{30, 250, 35, 4750}}) {
    SCOPED_TRACE(c.start_second);
    ScreenFixture f(Program::kLive, c.start_second);
    f.clock.SleepMs(c.into_second_ms);
    f.panel.KeyText = "stale";
    WaitForKeyOrTimeout(f.panel);
    EXPECT_EQ(f.panel.KeyText, "");
    EXPECT_EQ(f.clock.SecondsOfMinute(), c.end_second);
    const std::int64_t waited = f.clock.NowMs() - c.into_second_ms;
    EXPECT_GE(waited, c.waited_ms);
    EXPECT_LT(waited, c.waited_ms + 2 * kKeyWaitPollMs);
  }
}

TEST(WaitForKeyOrTimeout, AKeyAfterTheTimeOutIsLeftForLater) {
  ScreenFixture f;
  f.keyboard.TypeAt(5200, "k");
  WaitForKeyOrTimeout(f.panel);
  EXPECT_EQ(f.panel.KeyText, "");
  EXPECT_EQ(f.keyboard.keys_left(), 1u);
}

// A poll held up past the fifth second (here a long reception run) still ends the wait at the
// next poll, instead of waiting for the same second of the next minute.
TEST(WaitForKeyOrTimeout, EndsWhenAPollSkipsTheFifthSecond) {
  struct Case {
    int start_second;
    std::int64_t stall_at_ms;
    std::int64_t stall_ms;
  };
  for (const Case& c : {Case{0, 3500, 2500}, Case{58, 4200, 2000}, Case{10, 4990, 30'000}}) {
    SCOPED_TRACE(c.start_second);
    ScreenFixture f(Program::kLive, c.start_second);
    bool stalled = false;
    f.transceiver.at_boundary = [&](Panel& p) {
      if (!stalled && p.clock.NowMs() >= c.stall_at_ms) {
        stalled = true;
        p.clock.SleepMs(c.stall_ms);
      }
    };
    WaitForKeyOrTimeout(f.panel);
    EXPECT_TRUE(stalled);
    EXPECT_EQ(f.panel.KeyText, "");
    EXPECT_LT(f.clock.NowMs(), c.stall_at_ms + c.stall_ms + 2 * kKeyWaitPollMs);
  }
}

// Reception runs at every poll, and every poll lets a little time pass instead of spinning.
TEST(WaitForKeyOrTimeout, EachPollLetsReceptionRunAndSleepsBriefly) {
  ScreenFixture f;
  std::vector<std::int64_t> polls;
  f.transceiver.at_boundary = [&](Panel& p) { polls.push_back(p.clock.NowMs()); };
  WaitForKeyOrTimeout(f.panel);
  ASSERT_GE(polls.size(), 2u);
  for (std::size_t i = 1; i < polls.size(); ++i) {
    EXPECT_GT(polls[i], polls[i - 1]);
    EXPECT_LE(polls[i] - polls[i - 1], 10);
  }
  EXPECT_GE(f.clock.NowMs() - polls.back(), 0);
  EXPECT_GE(polls.size(), 5000u / 10u);
}

}  // namespace
}  // namespace cat940
