// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "memory_file/memory_runs.h"
#include "platform/break_request.h"

namespace cat940 {
namespace {

// One channel that the load has to write. The contents read from the rig beforehand are kept next
// to those from the file so that a Change shows both sides; only id and wanted reach the rig, and
// wanted is also what the read-back is compared with.
struct Change {
  ChannelId id;
  ChannelContents now;
  ChannelContents wanted;
};

// The outcome of comparing file and rig: each channel of the file ends up in exactly one of the
// three, so writes.size() + unchanged + left_alone equals the number of channels read from the
// rig.
struct Plan {
  std::vector<Change> writes;
  int unchanged = 0;
  int left_alone = 0;
};

// The plural is a plain "s" for every number but 1: "1 channel", "0 channels", "3 channels".
std::string Count(int n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

// The rig's contents of the file's channels, in channel order; none when one cannot be read.
std::optional<std::vector<StoredChannel>> ReadRigNow(MemoryChannels& channels,
                                                     std::vector<StoredChannel> file,
                                                     RunConsole& out) {
  // file is taken by value, so sorting it leaves the caller's order alone. The order set here
  // carries through to the plan and the writes, whatever order the lines of the file had.
  std::sort(file.begin(), file.end(), [](const StoredChannel& a, const StoredChannel& b) {
    return ChannelIndex(a.id) < ChannelIndex(b.id);
  });
  std::vector<StoredChannel> now;
  for (std::size_t i = 0; i < file.size(); ++i) {
    // Looked at before each read, so i is the number of channels already read. Ending here leaves
    // the rig as it was, because no write starts before all reads have succeeded.
    if (BreakRequested()) {
      out.Complain("stopped by a signal: " + std::to_string(i) + " of " +
                   std::to_string(file.size()) + " channels read; nothing written");
      return std::nullopt;
    }
    out.Progress(ChannelProgress(static_cast<int>(i) + 1, static_cast<int>(file.size())));
    const ChannelRead read = ReadWithRetries(channels, file[i].id);
    if (!read.ok) {
      out.Complain(DescribeChannel(file[i].id) + " could not be read: " + read.problem +
                   "; nothing written");
      return std::nullopt;
    }
    now.push_back({file[i].id, read.contents});
  }
  return now;
}

// What the load will do, each channel shown as it is decided.
Plan MakePlan(const std::vector<StoredChannel>& file, const std::vector<StoredChannel>& now,
              RunConsole& out) {
  // A table by channel index, to find the file's contents for a rig channel directly. Entries of
  // channels not in the file keep their default but are never looked up, as now holds only the
  // file's channels.
  std::vector<ChannelContents> wanted(kMemoryChannelCount);
  for (const StoredChannel& c : file)
    wanted[static_cast<std::size_t>(ChannelIndex(c.id))] = c.contents;
  Plan plan;
  for (const StoredChannel& rig : now) {
    const ChannelContents& target = wanted[static_cast<std::size_t>(ChannelIndex(rig.id))];
    // Equality is tested first, so a channel empty on both sides counts as unchanged and the next
    // branch sees only channels that hold something in the rig but are empty in the file.
    if (target == rig.contents) {
      ++plan.unchanged;
    } else if (target.empty) {
      ++plan.left_alone;
      out.Say(DescribeChannel(rig.id) + ": left as it is, " + DescribeContents(rig.contents) +
              " (empty in the file; " + std::string(kCannotEmptyChannel) + ")");
    } else {
      plan.writes.push_back({rig.id, rig.contents, target});
      out.Say(DescribeChannel(rig.id) + ": " + DescribeContents(rig.contents) + " -> " +
              DescribeContents(target));
    }
  }
  std::string summary = Count(static_cast<int>(plan.writes.size()), "channel") + " to write, " +
                        std::to_string(plan.unchanged) + " unchanged";
  if (plan.left_alone > 0) {
    summary += ", " + std::to_string(plan.left_alone) +
               (plan.left_alone == 1 ? " left as it is" : " left as they are");
  }
  // Relies on the file naming no channel twice, which ReadMemoryFile ensures by keeping only the
  // first of two lines for a channel.
  const int absent = kMemoryChannelCount - static_cast<int>(file.size());
  if (absent > 0) summary += ", " + std::to_string(absent) + " not in the file";
  out.Say(summary + ".");
  return plan;
}

bool Agreed(const Plan& plan, LoadOptions options, RunConsole& out) {
  // Tested before yes, so a dry run writes nothing even when both options are set.
  if (options.dry_run) {
    out.Say("Dry run: nothing written.");
    return false;
  }
  if (options.yes) return true;
  if (out.Confirm("Write " + Count(static_cast<int>(plan.writes.size()), "channel") +
                  " to the rig? [y/N] ")) {
    return true;
  }
  out.Say("Nothing written.");
  return false;
}

// Writes each channel and reads it back. Stops when a channel cannot be written or read back:
// the line is then in doubt, and the rest is not written.
bool WriteAndConfirm(MemoryChannels& channels, const Plan& plan, RunConsole& out) {
  const int total = static_cast<int>(plan.writes.size());
  int confirmed = 0;
  int differing = 0;
  // at is the number of channels the run is through with, including one that has just failed. With
  // 5 to write, two confirmed and the third sent but not read back, stopped(3) reports 2 of 5
  // confirmed and 2 not written; the third is in neither number, its own message having named it.
  const auto stopped = [&](int at) {
    out.Complain("stopped: " + std::to_string(confirmed) + " of " + std::to_string(total) +
                 " channels written and confirmed, " + std::to_string(total - at) +
                 " not written");
  };
  for (int i = 0; i < total; ++i) {
    // A signal ends the run between two channels, never inside a write.
    if (BreakRequested()) {
      out.Complain("stopped by a signal");
      stopped(i);
      return false;
    }
    const Change& change = plan.writes[static_cast<std::size_t>(i)];
    out.Progress("writing " + ChannelProgress(i + 1, total));
    const ChannelWrite write = channels.Write(change.id, change.wanted);
    // Read back only after a write that was sent; otherwise the empty ChannelRead just fills the
    // place, and the test below turns on write.sent.
    const ChannelRead back = write.sent ? ReadWithRetries(channels, change.id) : ChannelRead{};
    if (!write.sent || !back.ok) {
      out.Complain(DescribeChannel(change.id) + (write.sent
                                                     ? " written but not confirmed: " + back.problem
                                                     : " not written: " + write.problem));
      stopped(i + 1);
      return false;
    }
    // The rig answered, so the line works and the remaining channels are still written; the
    // difference only makes the whole run fail at the end.
    if (back.contents != change.wanted) {
      ++differing;
      out.Complain(DescribeChannel(change.id) + ": wrote " + DescribeContents(change.wanted) +
                   ", but the rig holds " + DescribeContents(back.contents));
      continue;
    }
    ++confirmed;
  }
  if (differing > 0) {
    out.Complain(std::to_string(differing) + " of " + std::to_string(total) +
                 " channels read back differently");
    return false;
  }
  // Reached only when every channel was confirmed, since each pass of the loop confirms, counts a
  // difference or returns.
  out.Say("Wrote " + Count(total, "channel") + " and read " + (total == 1 ? "it" : "each") +
          " back.");
  return true;
}

}  // namespace

// Works in the order read, plan, ask, write, so that the operator decides on a plan made from the
// rig's present contents. True means that nothing is left undone: all writes confirmed, nothing to
// write, or a dry run that got as far as its plan. A failed read, a refusal at the question or a
// failed write gives false.
bool LoadMemories(MemoryChannels& channels, const std::vector<StoredChannel>& file,
                  LoadOptions options, RunConsole& out) {
  const std::optional<std::vector<StoredChannel>> now = ReadRigNow(channels, file, out);
  if (!now) return false;
  const Plan plan = MakePlan(file, *now, out);
  if (plan.writes.empty()) {
    out.Say("Nothing to write.");
    return true;
  }
  // Agreed is false both for a dry run and for a "no"; only the dry run counts as success.
  if (!Agreed(plan, options, out)) return options.dry_run;
  return WriteAndConfirm(channels, plan, out);
}

}  // namespace cat940
