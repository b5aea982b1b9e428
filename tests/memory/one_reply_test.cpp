// SPDX-License-Identifier: GPL-3.0-or-later
// The memory write (F9, current settings) and the memory-to-VFO copy (V) of cat940 take the
// frequency and the mode from one and the same whole status reply, one that came after the
// panel's last change: also in the pass that took a changed frequency and left the rest of its
// reply for the next, never from a garbled reply, and after a change only from a reply to a
// query asked after it, waited for. Without such a reply the key is refused with a beep and
// nothing is written.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/synchronisation.h"
#include "panel/operations.h"
#include "memory/memory_keys.h"
#include "memory_rigs.h"

namespace cat940::testing {
namespace {

using Commands = std::vector<std::string>;

const std::string kVfoA = VfoAReply();  // 14.250.00 USB
const std::string kVfoB = StatusReply().Frequency(7'050'000).Mode(1).Function(1).Bank(1).Channel(8);
const std::string kChannel = MemoryReply(3'550'000, 3, 2, 4);

// The reply with one character replaced, as noise or a dropped bit leaves it.
std::string Garbled(std::string reply, int position, char replacement) {
  reply[static_cast<std::size_t>(position - 1)] = replacement;
  return reply;
}
constexpr int kFreqDigit = 19, kModePosition = 42;

struct OneReplyCase {
  const char* name;
  std::vector<std::string> replies;  // one for each pass of the main loop before the key
  bool memory_function;              // F1 has just put the panel in the memory function
  void (*handler)(Panel&);
  std::vector<std::string> keys;
  Commands sent;  // none: the key is refused
  std::size_t keys_read = 0;  // when refused: the dialogue's keys read before it was
};

void PrintTo(const OneReplyCase& c, std::ostream* os) { *os << c.name; }

// What went to the rig but the status queries that the wait for a current reply may ask.
Commands CommandsBesideStatusQueries(const FakeTransceiver& link) {
  Commands commands;
  for (const std::string& command : link.Commands()) {
    if (command != kStatusQuery) commands.push_back(command);
  }
  return commands;
}

class OneReplyTest : public ::testing::TestWithParam<OneReplyCase> {};

TEST_P(OneReplyTest, WritesOnlyTheFrequencyAndModeOfOneWholeReply) {
  const OneReplyCase& c = GetParam();
  LiveRig r;
  for (const std::string& reply : c.replies) {
    r.link.replies = {reply};
    PollStatus(r.p);
  }
  if (c.memory_function) r.p.MemoryModeOn = true;
  r.link.standing_reply = c.replies.back();  // for the copy's closing status query
  r.link.sent.clear();
  for (const std::string& key : c.keys) r.keyboard.Type(key);
  c.handler(r.p);

  EXPECT_EQ(CommandsBesideStatusQueries(r.link), c.sent);
  EXPECT_EQ(r.bell.beeps, c.sent.empty() ? 1 : 0);
  if (c.sent.empty()) {
    EXPECT_EQ(r.keyboard.keys_left(), c.keys.size() - c.keys_read);
    EXPECT_EQ(r.p.MemoryModeOn, c.memory_function);
  }
}

const Commands kCopyOfTheChannel = {"FN1;", "FB00003550000;MD3;"};

INSTANTIATE_TEST_SUITE_P(
    Cases, OneReplyTest,
    ::testing::Values(
        OneReplyCase{"WriteAfterAWholeReply", {kVfoA, kVfoA}, false, WriteMemory, {"c", "2", "5"},
                     {"MW020500014250000200000;"}},
        OneReplyCase{"WriteInThePassOfAChangedFrequency", {kVfoA, kVfoA, kVfoB}, false,
                     WriteMemory, {"c", "2", "5"}, {"MW020500007050000100000;"}},
        OneReplyCase{"WriteOnceTheNextPassTookTheRest", {kVfoA, kVfoA, kVfoB, kVfoB}, false,
                     WriteMemory, {"c", "2", "5"}, {"MW020500007050000100000;"}},
        OneReplyCase{"WriteAfterGarbledRepliesOnly",
                     {Garbled(kVfoA, kFreqDigit, '$'), Garbled(kVfoA, kModePosition, '?')}, false,
                     WriteMemory, {"c", "2", "5"}, {}, 1},
        // The reply asked for after the key never comes whole: nothing is written, although
        // an earlier reply was whole.
        OneReplyCase{"WriteWhileGarbledRepliesComeIn",
                     {kVfoA, kVfoA, Garbled(kVfoB, kFreqDigit, '$'),
                      Garbled(kVfoB, kModePosition, '?'), kVfoB.substr(0, 49)},
                     false, WriteMemory, {"c", "2", "5"}, {}, 1},
        OneReplyCase{"CopyOfAMemoryReply", {kChannel, kChannel}, false, MemoryToVfo, {"b"},
                     kCopyOfTheChannel},
        OneReplyCase{"CopyBeforeAMemoryReply", {kVfoA, kVfoA}, true, MemoryToVfo, {"b"}, {}},
        OneReplyCase{"CopyInThePassOfAChangedFrequency", {kVfoA, kVfoA, kChannel}, true,
                     MemoryToVfo, {"b"}, kCopyOfTheChannel},
        OneReplyCase{"CopyWhileOnlyGarbledMemoryRepliesCame",
                     {kVfoA, kVfoA, Garbled(kChannel, kFreqDigit, '$'),
                      Garbled(kChannel, kModePosition, '\xb3')},
                     true, MemoryToVfo, {"b"}, {}},
        OneReplyCase{"CopyOfTheLastWholeMemoryReplyWaitsForAWholeOneAfterTheVfoKey",
                     {kChannel, kChannel, Garbled(kChannel, kFreqDigit, '$')}, true, MemoryToVfo,
                     {"b"}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// After a command that changes the rig, the reply held is the rig's state before it: the write
// waits for the reply to a query asked after the command and takes that one.
TEST(OneReply, AfterAChangeTheWriteTakesTheReplyToAQueryAskedAfterIt) {
  struct Change {
    const char* name;
    std::string command;
  };
  for (const Change& change : {Change{"frequency", "FA00007050000;"}, Change{"mode", "MD1;"}}) {
    SCOPED_TRACE(change.name);
    LiveRig r;
    r.link.counts_changes = true;
    r.Show(kVfoA);
    Send(r.p, change.command);
    r.link.standing_reply = kVfoB;  // the rig after the change
    r.link.sent.clear();
    TypeAhead(r.keyboard, {"c", "2", "5"});
    WriteMemory(r.p);
    EXPECT_EQ(r.link.Commands(), (Commands{std::string(kStatusQuery), "MW020500007050000100000;"}));
    EXPECT_EQ(r.bell.beeps, 0);
  }
}

// The synchronisation after a restart shows what its records said: no reply of before is held.
TEST(OneReply, NoReplyIsHeldAcrossTheSynchronisation) {
  LiveRig r;
  r.Show(kVfoA);
  ASSERT_FALSE(r.p.rig.reply.empty());
  SyncWithTransceiver(r.p);
  EXPECT_TRUE(r.p.rig.reply.empty());
}

}  // namespace
}  // namespace cat940::testing
