// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the save and load tests run against: the serial link's memory channels over the port
// double and the virtual TS-940S in virtual time, a console that keeps what was shown, and a
// wrapper that brings a fault at a given read or write.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial/serial_memory_channels.h"
#include "memory_file/memory_runs.h"
#include "support/virtual_serial_port.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940 {
inline void PrintTo(const ChannelContents& c, std::ostream* os) { *os << DescribeContents(c); }
// The virtual rig's memory channels, compared and shown.
inline bool operator==(const Channel& a, const Channel& b) {
  return a.freq_hz == b.freq_hz && a.mode == b.mode;
}
inline void PrintTo(const Channel& c, std::ostream* os) {
  *os << c.freq_hz << " Hz mode " << c.mode;
}
}  // namespace cat940

namespace cat940::testing {

class RecordingConsole final : public RunConsole {
 public:
  void Progress(std::string_view line) override { progress.emplace_back(line); }
  void Say(std::string_view line) override { said.emplace_back(line); }
  void Complain(std::string_view line) override { complaints.emplace_back(line); }
  bool Confirm(std::string_view question) override {
    questions.emplace_back(question);
    return answer_yes;
  }

  bool answer_yes = true;
  std::vector<std::string> progress, said, complaints, questions;
};

// Passes reads and writes on; before the nth read (or write), counting from 1, runs the action.
class FaultAt final : public MemoryChannels {
 public:
  explicit FaultAt(MemoryChannels& inner) : inner_(inner) {}
  ChannelRead Read(ChannelId id) override {
    if (++reads_ == at_read) act();
    return inner_.Read(id);
  }
  ChannelWrite Write(ChannelId id, const ChannelContents& contents) override {
    if (++writes_ == at_write) act();
    return inner_.Write(id, stored ? stored(contents) : contents);
  }

  int at_read = 0;
  int at_write = 0;
  std::function<void()> act;
  // What the rig makes of a write (a rig that keeps only 10 Hz steps, ...); unset: as written.
  std::function<ChannelContents(const ChannelContents&)> stored;

 private:
  MemoryChannels& inner_;
  int reads_ = 0;
  int writes_ = 0;
};

struct RigOnTheLine {
  RigOnTheLine() { port.Open(); }

  // How often a command went out on the line.
  int Sent(std::string_view command) const {
    int count = 0;
    const std::string line = std::string(command) + "\r";
    for (std::size_t at = port.sent().find(line); at != std::string::npos;
         at = port.sent().find(line, at + 1)) {
      ++count;
    }
    return count;
  }
  int MemoryWritesSent() const {
    int count = 0;
    for (std::size_t at = port.sent().find("MW"); at != std::string::npos;
         at = port.sent().find("MW", at + 1)) {
      ++count;
    }
    return count;
  }
  Channel& Memory(ChannelId id) { return rig.state().memory(id.bank, id.channel); }

  VirtualClock clock;
  VirtualTs940 rig;
  VirtualSerialPort port{clock, rig};
  SerialMemoryChannels channels{port, clock};
  RecordingConsole out;
};

// Ways the rig stops in the middle of a run: its answers stop coming, or its interface is
// switched off (it takes no characters), each with what a read or write then reports.
inline void StopAnswering(RigOnTheLine& line) { line.port.SetAnswerDelayMs(60'000); }
inline void SwitchInterfaceOff(RigOnTheLine& line) { line.rig.SwitchOff(); }
inline const std::string kNoAnswer = "no answer";
inline const std::string kNotSent =
    "the command could not be sent (the interface not ready within 1000 ms, or the device gone)";

// A named way to stop, and the complaint it is to bring.
struct StopCase {
  const char* name;
  std::function<void(RigOnTheLine&)> stop;
  std::string complaint;
};
inline void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

}  // namespace cat940::testing
