// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard of the terminal: ncurses keypad decoding on stdscr, turned into key texts.
//
// Keys are always taken off the terminal as whole keys: a bare ESC that ncurses gives up on
// because the rest of an escape sequence came late is followed up, and the late tail is dropped
// with it, so no part of a cursor or function key ever reads as letters. Esc followed at once by
// a digit is a function key (Esc 1 is F1, Esc 0 is F10), for keyboards without an F row; Esc
// alone stays Esc.

#include <deque>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/terminal/key_map.h"

namespace cat940 {

class CursesKeyboard final : public Keyboard {
 public:
  // input_fd: the terminal ncurses reads from (polled while waiting).
  CursesKeyboard(int input_fd, const KeyMap& keys);

  // A ReadKey that gives no key has read the terminal until the curses library had nothing
  // more (wget_wch returns no character only with its own buffer empty), and the lookahead and
  // the keys kept over a hold are given out first: so the terminal itself is what a wait for a
  // key wakes on. None once closed, where a readable terminal would wake every wait.
  std::string ReadKey(int wait_ms) override;
  int WaitDescriptor() const override { return closed_ ? -1 : input_fd_; }
  void Flush() override;
  void Hold() override;
  void Release() override;

  // After the terminal was given back: no more reading.
  void Close() { closed_ = true; }

 private:
  struct Event {
    bool is_code;  // an ncurses KEY_ code rather than a character
    unsigned value;
  };

  // One decoded key within wait_ms: nullopt when nothing arrived, "" for input that is no key
  // of the panel.
  std::optional<std::string> NextKey(int wait_ms);
  std::optional<Event> NextEvent(int wait_ms);
  std::optional<Event> TryRead();
  // Waits up to wait_ms for the terminal: 1 when it can be read, 0 when not (or a signal came),
  // -1 when it cannot be polled. A terminal that has hung up ends as on SIGHUP.
  int WaitForInput(int wait_ms);
  // Reads the rest of an escape sequence whose head (ESC and "[" or "O") ncurses has already
  // given up on, and returns the key it stands for, or an empty text when it stands for none.
  std::string LateSequence(unsigned introducer);
  void DropWaitingKeys();

  int input_fd_;
  const KeyMap& keys_;
  std::optional<Event> lookahead_;
  std::deque<std::string> typed_before_hold_;
  bool held_ = false;
  bool closed_ = false;
};

}  // namespace cat940
