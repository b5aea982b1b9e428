// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard of the screen-reader mode: the keys of the panel pass through unchanged; the
// mode's own keys, which the panel does not use, are taken here and answered by the line
// presenter: Ctrl-T the whole status, Ctrl-R the last line again, Ctrl-V the other verbosity.
// Every other key read is told to the presenter, for a one-key answer's echo.

#include <string>

#include "platform/keyboard.h"
#include "platform/line_presenter.h"

namespace cat940 {

inline constexpr char kSayStatusKey = '\x14';   // Ctrl-T
inline constexpr char kRepeatLineKey = '\x12';  // Ctrl-R
inline constexpr char kVerbosityKey = '\x16';   // Ctrl-V

class LineKeyboard final : public Keyboard {
 public:
  LineKeyboard(Keyboard& keys, LinePresenter& presenter) : keys_(keys), presenter_(presenter) {}

  // A key of the mode is answered and counts as no key: the wait that read it looks again.
  std::string ReadKey(int wait_ms) override;
  int WaitDescriptor() const override { return keys_.WaitDescriptor(); }
  void Flush() override { keys_.Flush(); }
  void Hold() override { keys_.Hold(); }
  void Release() override { keys_.Release(); }

 private:
  bool Answered(const std::string& key);

  Keyboard& keys_;
  LinePresenter& presenter_;
};

}  // namespace cat940
