// SPDX-License-Identifier: GPL-3.0-or-later
// The canned memory channels and VFO records, checked against the demonstration's data table.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "demo/demo_data.h"
#include "link/formats.h"

namespace cat940 {
namespace {

// Checks the canned memory channels against a second copy of their data, held here as slot,
// frequency and mode. The main test walks both lists by index, builds the full reply text for a
// row and compares it with what CannedMemoryReply returns, so the order of the channels counts as
// well as their contents. Two short tests compare one memory reply and the two VFO records with
// literal text, which does not pass through that assembly.
struct TableRow {
  int slot;
  const char* frequency;
  char mode;
};

// The table as published: slot, 11-digit frequency, mode code.
constexpr TableRow kTable[] = {
    {10, "00003756000", '1'}, {11, "00003507000", '3'}, {12, "00003560000", '3'},
    {13, "00003642000", '6'}, {14, "00003762500", '1'}, {15, "00003775000", '1'},
    {16, "00007223000", '1'}, {17, "00007271000", '1'}, {18, "00007240500", '1'},
    {19, "00003754000", '1'}, {20, "00007005000", '3'}, {21, "00007037000", '3'},
    {22, "00007082000", '6'}, {23, "00010105600", '3'}, {24, "00010109000", '3'},
    {25, "00014001000", '3'}, {26, "00014030000", '3'}, {27, "00014065000", '3'},
    {28, "00014072000", '6'}, {29, "00007001000", '3'}, {30, "00014141000", '2'},
    {31, "00014125000", '2'}, {32, "00014152000", '2'}, {33, "00014313000", '2'},
    {34, "00014325000", '2'}, {35, "00014152000", '2'}, {36, "00018103000", '1'},
    {37, "00018105000", '1'}, {38, "00018190000", '2'}, {39, "00014139000", '2'},
    {40, "00029650000", '4'}, {41, "00021010000", '3'}, {42, "00021045000", '3'},
    {43, "00021325000", '2'}, {44, "00028045000", '3'}, {45, "00028352000", '2'},
    {46, "00028675000", '2'}, {47, "00029225000", '2'}, {48, "00029600000", '4'},
    {49, "00029640000", '4'},
};

TEST(CannedChannels, EveryChannelIsItsTableRowAsAWholeMemoryReply) {
  // Stops the test on a mismatch, since the loop below indexes both lists with one counter and
  // would read past the end of kTable if it were shorter.
  ASSERT_EQ(std::size(kTable), kCannedChannels.size());
  std::set<int> slots;
  for (std::size_t i = 0; i < kCannedChannels.size(); ++i) {
    const CannedChannel& c = kCannedChannels[i];
    const TableRow& row = kTable[i];
    SCOPED_TRACE(row.slot);
    EXPECT_EQ(row.slot, c.bank * 10 + c.channel);
    slots.insert(c.bank * 10 + c.channel);

    const std::string bank(1, static_cast<char>('0' + row.slot / 10));
    const std::string channel(1, static_cast<char>('0' + row.slot % 10));
    // Slot 35, for example, has bank 3, channel 5, frequency 00014152000 and mode 2, so the text
    // after IF reads 0001415200000000+00000030502200, then four blanks and a semicolon.
    const std::string expected = std::string("LK0;HD0;MS0;IF") + row.frequency + "00000+000000" +
                                 bank + "0" + channel + "0" + row.mode + "200    ;";
    const std::string reply = CannedMemoryReply(c);
    EXPECT_EQ(expected, reply);
    EXPECT_EQ(kStatusReplyLength, static_cast<int>(reply.size()));
    EXPECT_EQ(2, DigitAt(reply, reply::kFunction));
  }
  // Forty different numbers with 10 the lowest and 49 the highest leave no gap, so slots 10 to 49
  // are all present, once each.
  EXPECT_EQ(40u, slots.size());
  EXPECT_EQ(10, *slots.begin());
  EXPECT_EQ(49, *slots.rbegin());
}

TEST(CannedChannels, SlotTenReadsAsPublished) {
  EXPECT_EQ("LK0;HD0;MS0;IF0000375600000000+00000010001200    ;",
            CannedMemoryReply(kCannedChannels[0]));
}

TEST(CannedVfos, RecordsReadAsPublished) {
  EXPECT_EQ("IF0000376250000000+00000010801000    ;", kVfoARecord);
  EXPECT_EQ("IF0001414000000000+00000010802100    ;", kVfoBRecord);
}

}  // namespace
}  // namespace cat940
