// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/curses_keyboard.h"

#include <curses.h>
#include <poll.h>

#include <cerrno>
#include <chrono>

#include "platform/break_request.h"

namespace cat940 {
namespace {

constexpr unsigned kEsc = 27;
constexpr unsigned kCtrlBackslash = 28;
// After ncurses has given up on an escape sequence, how long its tail may still take to come;
// also how soon after Esc a digit must follow to make a function key of the two.
constexpr int kLateSequenceMs = 100;
// Between the characters of such a tail.
constexpr int kSequenceTailMs = 300;

using Clock = std::chrono::steady_clock;

// Rounded up: a wait that is cut down to whole milliseconds at every step would end early (a
// 4 ms key wait became about 2 ms, and the demonstration's idle pass ran twice as fast).
int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Parameter and intermediate bytes of a control sequence; anything from 0x40 to 0x7e ends it.
bool InsideSequence(unsigned ch) { return ch >= 0x20 && ch <= 0x3f; }
bool EndsSequence(unsigned ch) { return ch >= 0x40 && ch <= 0x7e; }

}  // namespace

CursesKeyboard::CursesKeyboard(int input_fd, const KeyMap& keys)
    : input_fd_(input_fd), keys_(keys) {}

std::string CursesKeyboard::ReadKey(int wait_ms) {
  ThrowIfBreakRequested();
  if (closed_) return {};
  if (!held_ && !typed_before_hold_.empty()) {
    std::string key = std::move(typed_before_hold_.front());
    typed_before_hold_.pop_front();
    return key;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    const std::optional<std::string> key = NextKey(MsUntil(deadline));
    if (!key) return {};
    if (!held_ && !key->empty()) return *key;
    // A key typed while held, or no key of the panel: gone; wait on for the rest of the time.
  }
}

void CursesKeyboard::Flush() {
  ThrowIfBreakRequested();
  typed_before_hold_.clear();
  DropWaitingKeys();
}

void CursesKeyboard::Hold() {
  if (held_ || closed_) return;
  // What was typed before the hold is kept; only what comes while held is lost.
  while (const std::optional<std::string> key = NextKey(0)) {
    if (!key->empty()) typed_before_hold_.push_back(*key);
  }
  held_ = true;
}

void CursesKeyboard::Release() {
  if (!held_) return;
  DropWaitingKeys();
  held_ = false;
}

void CursesKeyboard::DropWaitingKeys() {
  if (closed_) return;
  while (NextKey(0)) {
  }
}

std::optional<std::string> CursesKeyboard::NextKey(int wait_ms) {
  const std::optional<Event> event = NextEvent(wait_ms);
  if (!event) return std::nullopt;
  if (event->is_code) return keys_.ForKeyCode(static_cast<int>(event->value));
  if (event->value == kCtrlBackslash) {
    // The tty driver normally turns it into SIGQUIT; should it arrive as a character, it is
    // still the break key.
    RequestBreak();
    ThrowIfBreakRequested();
  }
  if (event->value == kEsc) {
    // A bare Esc is followed up: what comes right after it may be the rest of a key's sequence,
    // or the digit that makes Esc and it a function key. Anything else, or nothing, leaves Esc
    // a key of its own, and what came after it the next key.
    const std::optional<Event> next = NextEvent(kLateSequenceMs);
    if (next && !next->is_code && (next->value == '[' || next->value == 'O')) {
      return LateSequence(next->value);
    }
    if (next && !next->is_code) {
      std::string function_key = KeyMap::ForEscapeAndCharacter(next->value);
      if (!function_key.empty()) return function_key;
    }
    lookahead_ = next;
  }
  return KeyMap::ForCharacter(event->value);
}

// On a slow line (a loaded machine, a remote session) a key's sequence may come in pieces
// further apart than the escape delay: it is still that key. A sequence cut short, or one that
// names no key, gives nothing, so its tail never reads as letters.
std::string CursesKeyboard::LateSequence(unsigned introducer) {
  std::string sequence{static_cast<char>(kEsc), static_cast<char>(introducer)};
  while (const std::optional<Event> event = NextEvent(kSequenceTailMs)) {
    if (event->is_code || !InsideSequence(event->value)) {
      if (event->is_code || !EndsSequence(event->value)) {
        lookahead_ = event;
        return {};
      }
      sequence.push_back(static_cast<char>(event->value));
      const int code = key_defined(sequence.c_str());
      return code > 0 ? keys_.ForKeyCode(code) : std::string{};
    }
    sequence.push_back(static_cast<char>(event->value));
  }
  return {};
}

std::optional<CursesKeyboard::Event> CursesKeyboard::NextEvent(int wait_ms) {
  if (lookahead_) {
    const Event event = *lookahead_;
    lookahead_.reset();
    return event;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  bool last_look = false;
  for (;;) {
    if (const std::optional<Event> event = TryRead()) return event;
    ThrowIfBreakRequested();
    if (last_look) return std::nullopt;
    // Polled even with no time left: a wait for a key sleeps on the terminal after a read
    // without a key, and a hung-up terminal, which would wake it at once again and again, must
    // be noticed by a read that does not wait too.
    const int left = MsUntil(deadline);
    const int ready = WaitForInput(left);
    if (ready < 0 || (ready == 0 && left <= 0)) return std::nullopt;
    // Out of time: one more read for what the poll saw, then no more.
    last_look = MsUntil(deadline) <= 0;
  }
}

int CursesKeyboard::WaitForInput(int wait_ms) {
  pollfd input{input_fd_, POLLIN, 0};
  const int ready = poll(&input, 1, wait_ms);
  if (ready < 0) return errno == EINTR ? 0 : -1;
  if (ready > 0 && (input.revents & POLLIN) == 0) {
    // The terminal has gone (hung up): end as on SIGHUP.
    RequestBreak();
    ThrowIfBreakRequested();
  }
  return ready > 0 ? 1 : 0;
}

std::optional<CursesKeyboard::Event> CursesKeyboard::TryRead() {
  wint_t ch = 0;
  const int got = wget_wch(stdscr, &ch);
  if (got == KEY_CODE_YES) return Event{true, static_cast<unsigned>(ch)};
  if (got == OK) return Event{false, static_cast<unsigned>(ch)};
  return std::nullopt;
}

}  // namespace cat940
