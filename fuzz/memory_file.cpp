// SPDX-License-Identifier: GPL-3.0-or-later
// The memory file as a user may have edited it, and the rig's answers to the memory read: the
// reader takes a file whole or refuses it, and whatever it takes holds only channels a memory
// write can store, each once, and reads back the same once written out again.

#include "memory_file/memory_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/memory_record.h"

using namespace cat940;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckContents(const ChannelContents& c) {
  if (c.empty) {
    Check(c.freq_hz == 0 && c.mode == 0);
  } else {
    Check(ChannelFrequencyInRange(c.freq_hz) && ChannelFrequencyInSteps(c.freq_hz) &&
          !ChannelModeName(c.mode).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const MemoryFile file = ReadMemoryFile(text);
  for (const MemoryFileFault& fault : file.faults) Check(fault.line >= 1 && !fault.what.empty());
  if (file.usable()) {
    bool seen[kMemoryChannelCount] = {};
    for (const StoredChannel& c : file.channels) {
      Check(c.id.bank >= 1 && c.id.bank <= kMemoryBanks && c.id.channel >= 0 &&
            c.id.channel < kChannelsPerMemoryBank);
      bool& once = seen[ChannelIndex(c.id)];
      Check(!once);
      once = true;
      CheckContents(c.contents);
    }
    const MemoryFile again = ReadMemoryFile(WriteMemoryFile(file.channels, {}));
    Check(again.usable() && again.channels.size() == file.channels.size());
    for (std::size_t i = 0; i < file.channels.size(); ++i) {
      Check(again.channels[i].id == file.channels[i].id &&
            again.channels[i].contents == file.channels[i].contents);
    }
  }

  const ChannelId id = ChannelAt(size % kMemoryChannelCount);
  const ChannelRead record = ReadMemoryRecord(text, id);
  if (record.ok) {
    CheckContents(record.contents);
  } else {
    Check(!record.problem.empty());
  }
  return 0;
}
