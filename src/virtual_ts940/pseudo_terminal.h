// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual TS-940S's end of a pseudo-terminal: the computer opens the other end, the
// device path, as if it were a serial port. The simulator keeps that end open too, so that a
// computer closing and reopening the device does not hang the line up.

#include <string>

namespace cat940 {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal() { Close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Opens a new pseudo-terminal in raw mode; false with the reason in error().
  bool Open();
  // Closes both ends: a computer that has the device open sees it hang up.
  void Close();
  bool open() const { return master_ >= 0; }
  int fd() const { return master_; }
  const std::string& device() const { return device_; }
  const std::string& error() const { return error_; }

  // Takes what the computer has sent (empty when nothing is waiting).
  std::string Read();
  // Sends characters to the computer; those the line cannot take now are dropped, as a real
  // line without flow control would lose them.
  void Write(const std::string& chars);

 private:
  int master_ = -1;
  int held_device_ = -1;
  std::string device_;
  std::string error_;
};

}  // namespace cat940
