// SPDX-License-Identifier: GPL-3.0-or-later
// A wait for a key on the real keyboard: a read that does not wait, then one sleep on the
// keyboard's descriptor (the key wait's way). Every key typed comes out at once, however the
// curses library read it ahead (two keys in one read, the letter after a bare Esc, a sequence
// in pieces), and with no key left the sleep lasts to its deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal_session.h"
#include "support/case_names.h"
#include "terminal_pty.h"

namespace cat940::testing {
namespace {

constexpr std::int64_t kLongestWaitMs = 3000;
// Far below kLongestWaitMs and above the keyboard's own waits for an escape sequence's tail:
// a key that a sleep on the descriptor missed would show as a wait to the deadline.
constexpr std::int64_t kPromptlyMs = 1000;

struct WaitCase {
  const char* name;
  const char* head;
  const char* tail;  // typed tail_after_ms after the head ("" for none)
  int tail_after_ms;
  std::vector<std::string> keys;
};

const WaitCase kCases[] = {
    {"TwoLettersAtOnce", "ab", "", 0, {"a", "b"}},
    {"UpAndALetterAtOnce", "\033[Ax", "", 0, {ExtendedKey(72), "x"}},
    {"EscAndALetter", "\033f", "", 0, {"\033", "f"}},
    {"F6InPieces", "\033", "[17~", 60, {ExtendedKey(64)}},
    {"TwoFunctionKeysAndALetterAtOnce", "\033OP\033[15~q", "", 0,
     {ExtendedKey(59), ExtendedKey(63), "q"}},
    {"ALetterWhileTheWaitSleeps", "", "k", 200, {"k"}},
};

class KeyboardWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(KeyboardWait, GivesEveryKeyAtOnceAndSleepsToTheDeadlineWhenNoneIsLeft) {
  const WaitCase& c = GetParam();
  PtyTerminal pty;
  TerminalSession session(TerminalOptions{pty.slave(), pty.slave(), "xterm-256color"});
  Keyboard& keyboard = session.keyboard();
  SystemClock clock;
  ASSERT_GE(keyboard.WaitDescriptor(), 0);

  pty.Type(c.head);
  std::thread typist([&] {
    if (*c.tail == '\0') return;
    std::this_thread::sleep_for(std::chrono::milliseconds(c.tail_after_ms));
    pty.Type(c.tail);
  });
  const std::int64_t start = clock.NowMs();
  std::vector<std::string> keys;
  while (keys.size() < c.keys.size() && clock.NowMs() - start < kLongestWaitMs) {
    std::string key = keyboard.ReadKey(0);
    if (key.empty()) {
      clock.SleepUntil(start + kLongestWaitMs, {keyboard.WaitDescriptor()});
    } else {
      keys.push_back(std::move(key));
    }
  }
  typist.join();
  EXPECT_EQ(keys, c.keys);
  EXPECT_LT(clock.NowMs() - start, c.tail_after_ms + kPromptlyMs);

  // Nothing left: a read gives no key, and the sleep is not woken.
  EXPECT_EQ(keyboard.ReadKey(0), "");
  const std::int64_t before = clock.NowMs();
  clock.SleepUntil(before + 200, {keyboard.WaitDescriptor()});
  EXPECT_GE(clock.NowMs() - before, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardWait, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace cat940::testing
