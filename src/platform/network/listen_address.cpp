// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/network/listen_address.h"

#include <arpa/inet.h>

#include <utility>

namespace cat940 {
namespace {

// Turns the operator's text for a listening place into a checked host and port, and back.
// ParseListenAddress splits the text, has inet_pton judge the host, turns down multicast and
// broadcast addresses and reads the port last, so with both parts wrong the host is the one
// reported. A failure fills *error, which must point to a string, and returns nothing; success
// leaves *error alone.
std::optional<int> PortNumber(std::string_view text) {
  // Five digits keep the sum at 99999 or less, so int cannot overflow before the range check.
  // Leading zeros count: "00080" is 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    port = port * 10 + (ch - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool NumericAddress(const std::string& host, bool ipv6) {
  unsigned char bytes[16];
  return inet_pton(ipv6 ? AF_INET6 : AF_INET, host.c_str(), bytes) == 1;
}

// A multicast or broadcast address can be bound but never accepts a connection: why it is
// refused, or empty for an address a server can listen on.
std::string WhyNotToListenOn(const std::string& host, bool ipv6) {
  unsigned char bytes[16] = {};
  inet_pton(ipv6 ? AF_INET6 : AF_INET, host.c_str(), bytes);
  // For IPv4 the top four bits 1110 mean 224 to 239: 239 is 0xef, and masked gives 0xe0.
  const bool multicast = ipv6 ? bytes[0] == 0xff : (bytes[0] & 0xf0) == 0xe0;
  const bool broadcast = !ipv6 && bytes[0] == 0xff && bytes[1] == 0xff && bytes[2] == 0xff &&
                         bytes[3] == 0xff;
  if (!multicast && !broadcast) return {};
  return "'" + host + "' is a " + (multicast ? "multicast" : "broadcast") +
         " address, which no client can connect to; give one of this machine's addresses, "
         "such as 127.0.0.1 or 0.0.0.0";
}

}  // namespace

std::string ListenAddress::Text() const {
  const std::string port_text = std::to_string(port);
  return ipv6() ? "[" + host + "]:" + port_text : host + ":" + port_text;
}

std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string* error) {
  ListenAddress address;
  std::string_view port_text = text;
  if (!text.empty() && text.front() == '[') {
    // In "[::1]:4532" close is 4: the host is the 3 characters from 1, the port text starts at 6.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      *error = "an IPv6 address is written in brackets and followed by :PORT, as [::1]:4532";
      return std::nullopt;
    }
    address.host = std::string(text.substr(1, close - 1));
    port_text = text.substr(close + 2);
    if (!NumericAddress(address.host, true)) {
      *error = "'" + address.host + "' is not an IPv6 address";
      return std::nullopt;
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    address.host = std::string(text.substr(0, colon));
    port_text = text.substr(colon + 1);
    // The split is at the last colon, so an unbracketed "::1:4532" leaves "::1" here.
    if (address.host.find(':') != std::string::npos) {
      *error = "write an IPv6 address in brackets, as [::1]:4532";
      return std::nullopt;
    }
    // ":4532" fails here too: its empty host replaced the loopback default.
    if (!NumericAddress(address.host, false)) {
      *error = "'" + address.host + "' is not an IPv4 address (such as 127.0.0.1 or 0.0.0.0)";
      return std::nullopt;
    }
  }
  if (!address.host.empty()) {
    if (std::string why = WhyNotToListenOn(address.host, address.ipv6()); !why.empty()) {
      *error = std::move(why);
      return std::nullopt;
    }
  }
  const std::optional<int> port = PortNumber(port_text);
  if (!port) {
    *error = "'" + std::string(port_text) + "' is not a port number from 1 to 65535";
    return std::nullopt;
  }
  address.port = *port;
  return address;
}

}  // namespace cat940
