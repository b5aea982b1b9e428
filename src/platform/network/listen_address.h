// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a TCP server listens: [ADDRESS:]PORT as the operator writes it. The address is numeric
// (IPv4, or IPv6 in brackets), so that reading it never waits for a name server; without one it
// is the loopback address, so that nothing outside this machine can reach the server unless the
// operator says so.

#include <optional>
#include <string>
#include <string_view>

namespace cat940 {

inline constexpr std::string_view kLoopbackAddress = "127.0.0.1";

struct ListenAddress {
  std::string host = std::string(kLoopbackAddress);  // numeric, without brackets
  int port = 0;
  bool ipv6() const { return host.find(':') != std::string::npos; }
  // "127.0.0.1:4532", "[::1]:4532".
  std::string Text() const;
};

// Reads "PORT", "ADDRESS:PORT" or "[IPV6-ADDRESS]:PORT"; the port is 1 to 65535. On a mistake
// returns nothing and says why in *error.
std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string* error);

}  // namespace cat940
