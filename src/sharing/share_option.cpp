// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/share_option.h"

#include <algorithm>

#include "platform/value_option.h"

namespace cat940 {
namespace {

// Takes the sharing options off the command line and words the message for a port that cannot be
// had. TakeShareOption edits the caller's arguments in place, so whatever parses them next no
// longer sees --share-vfo, and it hands back mistakes as text in the result. Nothing here opens a
// port.
constexpr std::string_view kVfoModeOption = "--share-vfo";

// Takes every "--share-vfo" out of the arguments; true when there was one.
bool TakeVfoModeOption(std::vector<std::string>& arguments) {
  // std::remove only moves the kept arguments forward, in order; the erase below cuts off the
  // leftover tail. The comparison must come before that erase, which invalidates the iterator.
  const auto end = std::remove(arguments.begin(), arguments.end(), kVfoModeOption);
  const bool given = end != arguments.end();
  arguments.erase(end, arguments.end());
  return given;
}

}  // namespace

ShareOption TakeShareOption(std::vector<std::string>& arguments) {
  ShareOption option;
  // Goes first so that "--share --share-vfo" cannot take the second option as the address.
  const bool vfo_mode = TakeVfoModeOption(arguments);
  const ValueOption taken =
      TakeValueOption(arguments, "--share", "--share needs [ADDRESS:]PORT, for example --share 4532");
  option.error = taken.error;
  if (vfo_mode) {
    option.mode = ShareMode::kVfo;
    // An error already found for --share is kept, not overwritten.
    if (!taken.value && option.error.empty()) option.error = "--share-vfo goes with --share PORT";
  }
  if (!taken.value || !option.error.empty()) return option;
  std::string why;
  option.address = ParseListenAddress(*taken.value, &why);
  if (!option.address) option.error = "--share " + *taken.value + ": " + why;
  return option;
}

std::string ListenFailureMessage(std::string_view program, const ListenAddress& address,
                                 const ListenResult& result) {
  std::string message = std::string(program) + ": cannot share the rig on " + address.Text() + ": ";
  const std::string because = " (" + result.detail + ").\n";
  switch (result.outcome) {
    case ListenOutcome::kAddressInUse:
      // Suggests the next port, 4533 after 4532; 65535 has no next, so 4532 is offered instead.
      return message + "another program uses that port already" + because +
             "Choose another port, for example --share " +
             std::to_string(address.port < 65535 ? address.port + 1 : 4532) +
             ", or end the program that holds it (another rigctld?).\n";
    case ListenOutcome::kPermissionDenied:
      return message + "not permitted" + because +
             "Ports below 1024 are reserved for the system; choose one from 1024 up, such as "
             "rigctld's 4532.\n";
    case ListenOutcome::kBadAddress:
      return message + "that is not an address of this machine" + because +
             "Give one of this machine's addresses, or only the port to share on " +
             std::string(kLoopbackAddress) + ".\n";
    case ListenOutcome::kListening:
    case ListenOutcome::kOtherError:
      break;
  }
  return message + result.detail + ".\n";
}

}  // namespace cat940
