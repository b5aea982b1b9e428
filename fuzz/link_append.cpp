// SPDX-License-Identifier: GPL-3.0-or-later
// cat940's serial link taking arbitrary characters off the line in arbitrary chunks, with line
// errors, overflows and a vanishing device where the input says: ReplyBuffer is always the last
// 50 characters read since it was last emptied, and never longer.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <deque>

#include "fuzz_support.h"
#include "link/serial/serial_link.h"
#include "panel/failures.h"
#include "panel/operations.h"

using namespace cat940;

namespace {

// A port whose arrivals are the fuzzer's: each lands at its virtual time, into a receive buffer
// of 256 characters (more is an overflow, reported by the next read, as the driver does).
class FuzzPort final : public SerialPort {
 public:
  explicit FuzzPort(VirtualClock& clock) : clock_(clock) {}
  struct Arrival {
    std::int64_t at_ms;
    std::string chars;
    bool line_error;
    bool vanish;
  };
  std::deque<Arrival> arrivals;
  std::string read_since_clear;  // the model: every character read since ReplyBuffer was emptied

  OpenResult Open() override {
    open_ = !gone_;
    return {open_ ? OpenOutcome::kOpened : OpenOutcome::kMissing, ""};
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string Name() const override { return "/dev/fuzz"; }
  bool ReadyToSend() override { return Check(), true; }
  void Write(char) override { Check(); }
  void Drain() override { Check(); }
  int Waiting() override {
    Check();
    Land();
    return static_cast<int>(buffer_.size());
  }
  ReadResult Read(int max_chars) override {
    Check();
    Land();
    ReadResult result;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(max_chars, 0)),
                                                buffer_.size());
    result.chars = buffer_.substr(0, n);
    buffer_.erase(0, n);
    result.line_error = std::exchange(line_error_, false);
    result.overflow = std::exchange(overflow_, false);
    read_since_clear += result.chars;
    return result;
  }

 private:
  void Check() const {
    if (gone_) throw PortGone{};
  }
  void Land() {
    while (!arrivals.empty() && arrivals.front().at_ms <= clock_.NowMs()) {
      Arrival& a = arrivals.front();
      if (a.vanish) gone_ = true;
      line_error_ = line_error_ || a.line_error;
      for (char ch : a.chars) {
        if (buffer_.size() >= 256) {
          overflow_ = true;
          break;
        }
        buffer_ += ch;
      }
      arrivals.pop_front();
      if (gone_) throw PortGone{};
    }
  }
  VirtualClock& clock_;
  bool open_ = false;
  bool gone_ = false;
  bool line_error_ = false;
  bool overflow_ = false;
  std::string buffer_;
};

std::string LastFifty(const std::string& text) {
  return text.size() > 50 ? text.substr(text.size() - 50) : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  fuzz::ScriptedReplies unused;
  fuzz::FuzzPanel panel(Program::kLive, unused);
  FuzzPort port(panel.clock);
  SerialLink link(port);
  Panel p(Program::kLive, Platform{panel.keyboard, panel.clock, panel.presenter, panel.bell}, link);
  p.RxPacingNormal = p.RxPacing = input.PickValueInArray({15, 20, 60});
  link.on_line_error = [&port](Panel& q) {
    q.ReplyBuffer.clear();
    port.read_since_clear.clear();
  };
  std::int64_t at = 0;
  while (input.remaining_bytes() > 0) {
    at += input.ConsumeIntegralInRange(0, 40);
    const std::uint8_t flags = input.ConsumeIntegral<std::uint8_t>();
    port.arrivals.push_back(
        {at, input.ConsumeRandomLengthString(300), (flags & 0x0f) == 1, flags == 0xff});
  }
  link.OpenLink(p);
  try {
    while (!port.arrivals.empty()) {
      BusyWait(p, 7);
      FUZZ_CHECK(p.ReplyBuffer.size() <= 50);
      FUZZ_CHECK(p.ReplyBuffer == LastFifty(port.read_since_clear));
      FUZZ_CHECK(!link.receiving());
      if (p.ReplyBuffer.size() == 50 && p.ReplyBuffer[0] == 'L') {
        p.ReplyBuffer.clear();  // the main loop's emptying
        port.read_since_clear.clear();
      }
    }
  } catch (const LinkFailure& failure) {
    FUZZ_CHECK(failure.number == kReceiveOverflow || failure.number == kDeviceTimeout);
    FUZZ_CHECK(!link.receiving());
  }
  FUZZ_CHECK(p.ReplyBuffer.size() <= 50);
  return 0;
}
