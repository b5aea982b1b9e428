// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the program shown on a terminal: control characters, escape sequences and
// stray bytes come out as visible escapes, UTF-8 characters as they are.

#include "platform/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace cat940::testing {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::string shown;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"PlainPath", "/dev/ttyUSB0", "/dev/ttyUSB0"},
    {"ClearScreenAndTitle", "\x1b[2J\x1b]2;PW\a", "\\e[2J\\e]2;PW\\x07"},
    {"UnterminatedTitle", "ts\x1b]0;", "ts\\e]0;"},
    {"NewlineTabCarriageReturn", "a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
    {"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    {"Backslash", "C:\\x", "C:\\\\x"},
    {"Utf8Stays", "K\xc3\xa4" "fer \xe2\x82\xac \xf0\x9f\x93\xbb", "K\xc3\xa4" "fer \xe2\x82\xac \xf0\x9f\x93\xbb"},
    {"C1ControlInUtf8", "x\xc2\x9b" "2J", "x\\xc2\\x9b2J"},
    {"RawC1Byte", "x\x9b" "2J", "x\\x9b2J"},
    {"CutCharacter", "ab\xe2\x82", "ab\\xe2\\x82"},
    {"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf"},
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
};

class VisibleTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(VisibleTextTest, ShowsControlsAsEscapes) {
  EXPECT_EQ(VisibleText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, VisibleTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cat940::testing
