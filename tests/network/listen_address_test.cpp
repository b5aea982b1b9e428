// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/network/listen_address.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cat940 {
namespace {

// A table drives the parser: each row gives a text and whether it is accepted, and an accepted row
// also gives the host, the port and the text shown for the address. The defaults let a refused row
// stop after its flag. A separate test checks that two kinds of refusal name their reason.
struct AddressCase {
  const char* text;
  bool valid;
  const char* host = "";
  int port = 0;
  const char* shown = "";
};

// The quotes keep an empty text visible in a failure message.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ListenAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ListenAddressTest, Reads) {
  const AddressCase& c = GetParam();
  std::string error;
  const auto address = ParseListenAddress(c.text, &error);
  // Must be fatal: the lines below read through the optional, which holds nothing when a valid
  // text was refused.
  ASSERT_EQ(address.has_value(), c.valid) << error;
  if (!c.valid) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_EQ(address->host, c.host);
  EXPECT_EQ(address->port, c.port);
  // The host is kept without brackets and Text() puts them back for IPv6: "::1" with port 65535 is
  // shown as "[::1]:65535".
  EXPECT_EQ(address->Text(), c.shown);
}

// A bare port listens on 127.0.0.1. Ports run from 1 to 65535, so 0 and 65536 are refused just
// outside. IPv6 needs its brackets, since "::1:4532" could itself be read as an address, and IPv4
// must not have them. Test names come from the text, so no text may appear twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenAddressTest,
    ::testing::Values(AddressCase{"4532", true, "127.0.0.1", 4532, "127.0.0.1:4532"},
                      AddressCase{"0.0.0.0:4532", true, "0.0.0.0", 4532, "0.0.0.0:4532"},
                      AddressCase{"192.168.1.5:1", true, "192.168.1.5", 1, "192.168.1.5:1"},
                      AddressCase{"[::1]:65535", true, "::1", 65535, "[::1]:65535"},
                      AddressCase{"[::]:4532", true, "::", 4532, "[::]:4532"},
                      AddressCase{"", false}, AddressCase{"0", false}, AddressCase{"65536", false},
                      AddressCase{"-1", false}, AddressCase{"45 32", false},
                      AddressCase{"localhost:4532", false}, AddressCase{"::1:4532", false},
                      AddressCase{"[::1]", false}, AddressCase{"[::1]4532", false},
                      AddressCase{"[127.0.0.1]:4532", false}, AddressCase{"1.2.3:4532", false},
                      AddressCase{"127.0.0.1:", false}, AddressCase{":4532", false},
                      // Bound, but no client could ever connect.
                      AddressCase{"224.0.0.1:4540", false},
                      AddressCase{"239.255.255.250:4532", false},
                      AddressCase{"255.255.255.255:4541", false},
                      AddressCase{"[ff02::1]:4532", false},
                      // The edges of the multicast block are ordinary addresses.
                      AddressCase{"223.255.255.255:4532", true, "223.255.255.255", 4532,
                                  "223.255.255.255:4532"},
                      AddressCase{"240.0.0.1:4532", true, "240.0.0.1", 4532, "240.0.0.1:4532"}),
    [](const auto& info) { return cat940::testing::TextName(info.param.text); });

TEST(ListenAddress, AMulticastAddressIsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(ParseListenAddress("224.0.0.1:4540", &error));
  EXPECT_NE(error.find("multicast"), std::string::npos) << error;
  // The same string is used again, so this call must replace the multicast reason with its own.
  EXPECT_FALSE(ParseListenAddress("255.255.255.255:4541", &error));
  EXPECT_NE(error.find("broadcast"), std::string::npos) << error;
}

}  // namespace
}  // namespace cat940
