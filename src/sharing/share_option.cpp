#include "sharing/share_option.h"

namespace cat940 {
namespace {

constexpr std::string_view kOption = "--share";

}  // namespace

ShareOption TakeShareOption(std::vector<std::string>& arguments) {
  ShareOption option;
  for (std::size_t i = 0; i < arguments.size();) {
    std::string value;
    const std::string& word = arguments[i];
    if (word == kOption) {
      if (i + 1 >= arguments.size()) {
        option.error = "--share needs [ADDRESS:]PORT, for example --share 4532";
        return option;
      }
      value = arguments[i + 1];
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                      arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (word.rfind(std::string(kOption) + "=", 0) == 0) {
      value = word.substr(kOption.size() + 1);
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
      continue;
    }
    if (option.address) {
      option.error = "give --share once";
      return option;
    }
    std::string why;
    option.address = ParseListenAddress(value, &why);
    if (!option.address) {
      option.error = "--share " + value + ": " + why;
      return option;
    }
  }
  return option;
}

std::string ListenFailureMessage(std::string_view program, const ListenAddress& address,
                                 const ListenResult& result) {
  std::string message = std::string(program) + ": cannot share the rig on " + address.Text() + ": ";
  const std::string because = " (" + result.detail + ").\n";
  switch (result.outcome) {
    case ListenOutcome::kAddressInUse:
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
