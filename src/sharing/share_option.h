// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' --share [ADDRESS:]PORT and --share-vfo options, and what they say when the port
// cannot be had.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/network/line_server.h"
#include "platform/network/listen_address.h"
#include "sharing/share_mode.h"

namespace cat940 {

struct ShareOption {
  std::optional<ListenAddress> address;  // none: nothing listens
  ShareMode mode = ShareMode::kDefault;   // --share-vfo: ShareMode::kVfo
  std::string error;                     // a mistake in the option, for the usage message
};

// Takes "--share VALUE" or "--share=VALUE", and "--share-vfo" (only beside --share), out of the
// arguments.
ShareOption TakeShareOption(std::vector<std::string>& arguments);

// The lines that tell why the program cannot share the rig there, and what to do.
std::string ListenFailureMessage(std::string_view program, const ListenAddress& address,
                                 const ListenResult& result);

}  // namespace cat940
