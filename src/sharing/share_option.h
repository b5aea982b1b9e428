// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' --share [ADDRESS:]PORT option, and what they say when its port cannot be had.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/network/line_server.h"
#include "platform/network/listen_address.h"

namespace cat940 {

struct ShareOption {
  std::optional<ListenAddress> address;  // none: nothing listens
  std::string error;                     // a mistake in the option, for the usage message
};

// Takes "--share VALUE" or "--share=VALUE" out of the arguments.
ShareOption TakeShareOption(std::vector<std::string>& arguments);

// The lines that tell why the program cannot share the rig there, and what to do.
std::string ListenFailureMessage(std::string_view program, const ListenAddress& address,
                                 const ListenResult& result);

}  // namespace cat940
