// SPDX-License-Identifier: GPL-3.0-or-later
// The load against the virtual TS-940S on the serial line, in virtual time. The rig starts with
// bank 1 full, bank 2 channels 0 and 1 stored and the rest empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file/memory_runs.h"
#include "rig_doubles.h"

namespace cat940::testing {
namespace {

// Mode digits as the expected messages below spell them out: 1 is LSB, 2 is USB, 3 is CW.
const ChannelContents k7074Usb = ChannelContents::Stored(7'074'000, 2);
const ChannelContents k3573Cw = ChannelContents::Stored(3'573'000, 3);
const ChannelContents k14400Usb = ChannelContents::Stored(14'400'000, 2);

// The rig's own channels, with three changed: one retuned, one given a new mode, one that is
// empty on the rig now.
std::vector<StoredChannel> FileWithThreeChanges(RigOnTheLine& line) {
  // Holds one entry for each channel in ChannelAt order, so an index is (bank - 1) * 10 + channel:
  // 25 is bank 3 channel 5. The tests that shorten the file or count reads depend on this order.
  std::vector<StoredChannel> file;
  for (int i = 0; i < kMemoryChannelCount; ++i) {
    const ChannelId id = ChannelAt(i);
    const Channel& held = line.Memory(id);
    // A held frequency of 0 marks an empty channel. It has to become Empty() here, so that the
    // entry counts as unchanged when the load compares it with the rig.
    file.push_back({id, held.freq_hz == 0 ? ChannelContents::Empty()
                                          : ChannelContents::Stored(held.freq_hz, held.mode)});
  }
  file[0].contents = k14400Usb;                            // bank 1 channel 0: 14.35 USB
  file[3].contents = ChannelContents::Stored(7'050'000, 3);  // bank 1 channel 3: 7.05 LSB
  file[25].contents = k7074Usb;                              // bank 3 channel 5: empty
  return file;
}

// The whole path with default options: every channel in the file is read, the differences are
// listed, the question is asked, then each write is followed by a read of the same channel.
TEST(LoadMemories, WritesWhatDiffersAndReadsEachBack) {
  RigOnTheLine line;
  const std::vector<StoredChannel> file = FileWithThreeChanges(line);

  EXPECT_TRUE(LoadMemories(line.channels, file, LoadOptions{}, line.out));

  EXPECT_EQ(line.MemoryWritesSent(), 3);
  // The write carries bank and channel as 0100, eleven digits of hertz (00014400000), the mode
  // digit 2 and five zeros.
  EXPECT_EQ(line.Sent("MW010000014400000200000;"), 1);
  EXPECT_EQ(line.Sent("MW010300007050000300000;"), 1);
  EXPECT_EQ(line.Sent("MW030500007074000200000;"), 1);
  EXPECT_EQ(line.Sent("MR0305;"), 2);  // read first, then read back
  // Goes through all 40 channels, not just the three changed, so a write that landed on the wrong
  // channel would show up here too.
  for (const StoredChannel& c : file) {
    const Channel& held = line.Memory(c.id);
    EXPECT_EQ(held.freq_hz, c.contents.freq_hz) << DescribeChannel(c.id);
    EXPECT_EQ(held.mode, c.contents.mode) << DescribeChannel(c.id);
  }
  EXPECT_EQ(line.out.said,
            (std::vector<std::string>{"bank 1 channel 0: 14.350000 MHz USB -> 14.400000 MHz USB",
                                      "bank 1 channel 3: 7.050000 MHz LSB -> 7.050000 MHz CW",
                                      "bank 3 channel 5: empty -> 7.074000 MHz USB",
                                      "3 channels to write, 37 unchanged.",
                                      "Wrote 3 channels and read each back."}));
  EXPECT_EQ(line.out.questions, std::vector<std::string>{"Write 3 channels to the rig? [y/N] "});
  EXPECT_EQ(line.out.progress.back(), "writing channel 3 of 3");
  EXPECT_TRUE(line.out.complaints.empty());
}

// One way for a load to end without a write. The result differs between them: a user's no returns
// false, a dry run returns true.
struct Refusal {
  const char* name;
  LoadOptions options;
  // The dry runs set this to true, so that a question asked by mistake would be answered with yes
  // and lead to writes, which the test would catch.
  bool answer_yes;
  bool result;
  std::string last_said;
  // Questions expected: 1 when the user is asked and declines, 0 for a dry run, which ends before
  // the question.
  std::size_t questions;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class LoadWithoutWriting : public ::testing::TestWithParam<Refusal> {};

TEST_P(LoadWithoutWriting, ShowsTheChangesAndLeavesTheRigAlone) {
  RigOnTheLine line;
  line.out.answer_yes = GetParam().answer_yes;
  // Copied before the load, so that the memories can be compared with what they were.
  const RigState before = line.rig.state();

  EXPECT_EQ(LoadMemories(line.channels, FileWithThreeChanges(line), GetParam().options, line.out),
            GetParam().result);

  EXPECT_EQ(line.MemoryWritesSent(), 0);
  EXPECT_EQ(line.rig.state().memories, before.memories);
  // Three change lines, the count and the closing line. This must be an ASSERT, because the next
  // two checks index into the list.
  ASSERT_EQ(line.out.said.size(), 5u);
  EXPECT_EQ(line.out.said[3], "3 channels to write, 37 unchanged.");
  EXPECT_EQ(line.out.said[4], GetParam().last_said);
  EXPECT_EQ(line.out.questions.size(), GetParam().questions);
}

// In LoadOptions the first flag is yes, the second dry run. With both set, the dry run wins.
INSTANTIATE_TEST_SUITE_P(Answers, LoadWithoutWriting,
                         ::testing::Values(Refusal{"UserSaysNo", LoadOptions{}, false, false,
                                                   "Nothing written.", 1},
                                           Refusal{"DryRun", LoadOptions{false, true}, true, true,
                                                   "Dry run: nothing written.", 0},
                                           Refusal{"DryRunWithYes", LoadOptions{true, true}, true,
                                                   true, "Dry run: nothing written.", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadMemories, YesWritesWithoutAsking) {
  RigOnTheLine line;
  EXPECT_TRUE(
      LoadMemories(line.channels, FileWithThreeChanges(line), LoadOptions{true, false}, line.out));
  EXPECT_TRUE(line.out.questions.empty());
  EXPECT_EQ(line.MemoryWritesSent(), 3);
}

// The memory write has no form for an empty channel: the channel keeps what it holds, and the
// user is told. Channels missing from the file are neither read nor written.
TEST(LoadMemories, AChannelEmptyInTheFileIsLeftAsItIs) {
  RigOnTheLine line;
  // One entry for each outcome: bank 1 channel 4 is held by the rig but empty in the file, bank 2
  // channel 2 is empty in both and counts as unchanged, bank 4 channel 0 is written. With the 37
  // channels absent from the file that makes 40.
  const std::vector<StoredChannel> file = {
      {{1, 4}, ChannelContents::Empty()}, {{2, 2}, ChannelContents::Empty()}, {{4, 0}, k3573Cw}};

  EXPECT_TRUE(LoadMemories(line.channels, file, LoadOptions{true, false}, line.out));

  EXPECT_EQ(line.Memory({1, 4}), (Channel{10'120'000, 3}));
  EXPECT_EQ(line.Memory({4, 0}), (Channel{3'573'000, 3}));
  EXPECT_EQ(line.MemoryWritesSent(), 1);
  // Bank 1 channel 1 stands for the channels missing from the file: no read of it goes out.
  EXPECT_EQ(line.Sent("MR0101;"), 0);
  EXPECT_EQ(line.out.said,
            (std::vector<std::string>{"bank 1 channel 4: left as it is, 10.120000 MHz CW (empty "
                                      "in the file; a memory write cannot empty a channel)",
                                      "bank 4 channel 0: empty -> 3.573000 MHz CW",
                                      "1 channel to write, 1 unchanged, 1 left as it is, 37 not "
                                      "in the file.",
                                      "Wrote 1 channel and read it back."}));
}

TEST(LoadMemories, NothingToWriteWhenTheRigHoldsTheFileAlready) {
  RigOnTheLine line;
  std::vector<StoredChannel> file = FileWithThreeChanges(line);
  // Keeps only bank 1 channels 0 and 1, which drops the changes at indices 3 and 25. Putting 14.35
  // MHz USB back into entry 0 then removes the last difference.
  file.resize(2);
  file[0].contents = ChannelContents::Stored(14'350'000, 2);

  EXPECT_TRUE(LoadMemories(line.channels, file, LoadOptions{}, line.out));

  EXPECT_EQ(line.MemoryWritesSent(), 0);
  // The options do not include yes, so the absence of a question shows that an empty list of
  // changes ends the load before the user is asked.
  EXPECT_TRUE(line.out.questions.empty());
  EXPECT_EQ(line.out.said.back(), "Nothing to write.");
}

// A rig that keeps only 100 Hz steps: what it holds after the write is not what was written.
TEST(LoadMemories, AChannelReadBackDifferentlyIsReported) {
  RigOnTheLine line;
  FaultAt rig(line.channels);
  // Integer division drops the last two digits: 7'050'010 / 100 * 100 is 7'050'000. The load still
  // compares the read-back with the 7'050'010 it meant to write, so the two differ.
  rig.stored = [](const ChannelContents& c) {
    return ChannelContents::Stored(c.freq_hz / 100 * 100, c.mode);
  };
  // The second frequency is a multiple of 100 Hz and survives the rounding, so exactly one of the
  // two channels is reported.
  const std::vector<StoredChannel> file = {{{2, 3}, ChannelContents::Stored(7'050'010, 1)},
                                           {{2, 4}, k7074Usb}};

  EXPECT_FALSE(LoadMemories(rig, file, LoadOptions{true, false}, line.out));

  EXPECT_EQ(line.out.complaints,
            (std::vector<std::string>{
                "bank 2 channel 3: wrote 7.050010 MHz LSB, but the rig holds 7.050000 MHz LSB",
                "1 of 2 channels read back differently"}));
  EXPECT_EQ(line.Memory({2, 4}), (Channel{7'074'000, 2}));  // the next was still written
}

class RigStopsDuringTheWrites : public ::testing::TestWithParam<StopCase> {};

// The second of three writes: the first stays confirmed, the third is not written.
TEST_P(RigStopsDuringTheWrites, LoadStopsNamingTheChannel) {
  RigOnTheLine line;
  FaultAt rig(line.channels);
  // The changes are written in file order, so the second write is the one for bank 1 channel 3.
  rig.at_write = 2;
  rig.act = [&] { GetParam().stop(line); };

  EXPECT_FALSE(LoadMemories(rig, FileWithThreeChanges(line), LoadOptions{true, false}, line.out));

  // The channel at which the load stopped has a complaint of its own and is in neither count of
  // the summary: of three, one is confirmed and one, bank 3 channel 5, was not reached.
  EXPECT_EQ(line.out.complaints,
            (std::vector<std::string>{GetParam().complaint,
                                      "stopped: 1 of 3 channels written and confirmed, 1 not "
                                      "written"}));
  EXPECT_EQ(line.Sent("MW030500007074000200000;"), 0);
  EXPECT_EQ(line.Memory({1, 0}), (Channel{14'400'000, 2}));
}

// The two stops differ in what is known about the channel. When the rig falls silent, the write
// went out but its read-back gets no answer in 3 tries; with the interface off, the write itself
// is not sent.
INSTANTIATE_TEST_SUITE_P(Stops, RigStopsDuringTheWrites,
                         ::testing::Values(StopCase{"AnswersStop", StopAnswering,
                                                    "bank 1 channel 3 written but not confirmed: " +
                                                        kNoAnswer + " (3 tries)"},
                                           StopCase{"InterfaceOff", SwitchInterfaceOff,
                                                    "bank 1 channel 3 not written: " + kNotSent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadMemories, ARigThatStopsAnsweringBeforeTheWritesGetsNone) {
  RigOnTheLine line;
  FaultAt rig(line.channels);
  // Reads follow file order, so the twelfth is index 11, bank 2 channel 1. By then both changes in
  // bank 1 have been found, yet neither may be written.
  rig.at_read = 12;
  rig.act = [&] { StopAnswering(line); };

  EXPECT_FALSE(LoadMemories(rig, FileWithThreeChanges(line), LoadOptions{true, false}, line.out));

  EXPECT_EQ(line.MemoryWritesSent(), 0);
  EXPECT_EQ(line.out.complaints,
            std::vector<std::string>{"bank 2 channel 1 could not be read: no answer (3 tries); "
                                     "nothing written"});
  // The changes are listed only once every channel in the file has been read, so a failed read
  // leaves no partial list.
  EXPECT_TRUE(line.out.said.empty());
}

}  // namespace
}  // namespace cat940::testing
