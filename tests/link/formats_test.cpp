#include "link/formats.h"

#include <gtest/gtest.h>

namespace cat940 {
namespace {

constexpr std::string_view kWorkedExample =
    "LK0;HD0;MS0;IF0000376250000000+00000010801000    ;";

TEST(StatusReplyLayout, WorkedExampleSlices) {
  ASSERT_EQ(kWorkedExample.size(), 50u);
  EXPECT_EQ(SliceOf(kWorkedExample, kFlagsSlice), "LK0;HD0;MS0");
  EXPECT_EQ(SliceOf(kWorkedExample, kFreqDigitsSlice), "0376250");
  EXPECT_EQ(SliceOf(kWorkedExample, kStatusFieldSlice), "+00000010801000");
}

TEST(StatusReplyLayout, ShortOrArbitraryRepliesReadSafely) {
  EXPECT_EQ(SliceOf("LK0;", kStatusFieldSlice), "");
  EXPECT_EQ(SliceOf(std::string_view("LK0;HD0;MS0;IF00003762", 22), kFreqDigitsSlice), "03762");
  const std::string junk("\0\xff\xff\0", 4);
  EXPECT_EQ(DigitAt(junk, 1), 0);
  EXPECT_EQ(DigitAt(junk, 2), 0);
  EXPECT_EQ(DigitAt(junk, 400), 0);
  EXPECT_EQ(DigitAt(junk, 0), 0);
  EXPECT_EQ(DigitAt("LK1", 3), 1);
}

TEST(CommandTexts, FrequencyFields) {
  EXPECT_EQ(VfoFrequencyCommand('A', FrequencyFromDigits("0376250")), "FA00003762500;");
  EXPECT_EQ(VfoFrequencyCommand('A', FrequencyFromTens(2999999)), "FA00029999990;");
}

}  // namespace
}  // namespace cat940
