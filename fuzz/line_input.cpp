// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line input on arbitrary keys (characters, control keys, extended keys, Backspace,
// Left, Esc) until Enter: the echo stays on its row, the entry is at most 255 characters of
// what was typed, and the typing cursor is gone afterwards.

#include <fuzzer/FuzzedDataProvider.h>

#include <deque>

#include "entry/line_input.h"
#include "fuzz_support.h"

using namespace cat940;

namespace {

// Keys from the fuzzer's bytes, then Enter.
class FuzzKeys final : public Keyboard {
 public:
  std::deque<std::string> keys;
  std::string ReadKey(int) override {
    if (keys.empty()) return "\r";
    std::string key = std::move(keys.front());
    keys.pop_front();
    return key;
  }
  void Flush() override {}
  void Hold() override {}
  void Release() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies replies;
  VirtualClock clock;
  FuzzKeys keys;
  NoPresenter presenter;
  CountingBell bell;
  Panel p(Program::kLive, Platform{keys, clock, presenter, bell}, replies);
  const int row = input.ConsumeIntegralInRange(14, 16);
  const int column = input.ConsumeIntegralInRange(1, 60);
  while (input.remaining_bytes() > 0) {
    const std::uint8_t kind = input.ConsumeIntegral<std::uint8_t>();
    if (kind < 16) {
      keys.keys.push_back(ExtendedKey(input.ConsumeIntegral<std::uint8_t>()));
    } else if (kind < 24) {
      keys.keys.push_back("\b");
    } else {
      keys.keys.push_back(std::string(1, static_cast<char>(input.ConsumeIntegral<std::uint8_t>())));
    }
  }
  const std::string entry = ReadLine(p, row, column);
  FUZZ_CHECK(entry.size() <= static_cast<std::size_t>(kMaxTypedLine));
  FUZZ_CHECK(entry.find(',') == std::string::npos);
  FUZZ_CHECK(!p.screen.CursorShown());
  FUZZ_CHECK(p.screen.StrayWrites() == 0);
  for (int r = 1; r <= 25; ++r) {
    if (r != row) FUZZ_CHECK(p.screen.RowText(r) == std::string(80, ' '));
  }
  for (char c : entry) FUZZ_CHECK(c >= 32 && c < 127);
  FUZZ_CHECK(replies.sent.empty());  // nothing runs while a line is typed
  return 0;
}
