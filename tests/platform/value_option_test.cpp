// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/value_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace cat940 {
namespace {

// Checks by table how TakeValueOption takes "--log" and its value out of a list of arguments. A
// case gives the arguments and expects a value, an error text and the arguments left over.
struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> value;
  std::string error;
  std::vector<std::string> left;  // the arguments after the option was taken out
};

class ValueOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ValueOptions, AreTakenOutOfTheArguments) {
  // A copy, because the call removes what it takes from the vector and the parameter is const.
  std::vector<std::string> arguments = GetParam().arguments;
  // The last argument is the error text for a missing or empty value.
  const ValueOption option = TakeValueOption(arguments, "--log", "no file");
  EXPECT_EQ(option.value, GetParam().value);
  EXPECT_EQ(option.error, GetParam().error);
  // After an error the remaining arguments are not compared, so such cases leave that field empty.
  if (GetParam().error.empty()) {
    EXPECT_EQ(arguments, GetParam().left);
  }
}

// The argument after "--log" is its value even if it looks like an option, as "--share" does. A
// second "--log" is an error, but the first value is still reported. "--logfile" only begins alike
// and stays in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueOptions,
    ::testing::Values(
        OptionCase{"Absent", {"/dev/ttyUSB0"}, std::nullopt, "", {"/dev/ttyUSB0"}},
        OptionCase{"Separate", {"--log", "a.log", "/dev/ttyUSB0"}, "a.log", "", {"/dev/ttyUSB0"}},
        OptionCase{"Joined", {"/dev/ttyUSB0", "--log=a.log"}, "a.log", "", {"/dev/ttyUSB0"}},
        OptionCase{"ValueLikeAnOption", {"--log", "--share"}, "--share", "", {}},
        OptionCase{"NoValue", {"--log"}, std::nullopt, "no file", {}},
        OptionCase{"EmptyValue", {"--log", ""}, std::nullopt, "no file", {}},
        OptionCase{"EmptyJoined", {"--log="}, std::nullopt, "no file", {}},
        OptionCase{"Twice", {"--log", "a", "--log=b"}, "a", "give --log once", {}},
        OptionCase{"OtherOptionKept", {"--logfile", "x"}, std::nullopt, "", {"--logfile", "x"}}),
    cat940::testing::CaseName{});

}  // namespace
}  // namespace cat940
