// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/value_option.h"

namespace cat940 {

// Walks the arguments once, takes out the named option in either form and leaves the others in
// their order. Erasing brings the next argument to index i, so i moves on only past arguments that
// are kept. The first mistake ends the walk, and what was erased before it stays out.
ValueOption TakeValueOption(std::vector<std::string>& arguments, std::string_view name,
                            std::string_view missing) {
  ValueOption option;
  const std::string joined = std::string(name) + "=";
  for (std::size_t i = 0; i < arguments.size();) {
    const auto at = arguments.begin() + static_cast<std::ptrdiff_t>(i);
    std::string value;
    if (arguments[i] == name) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        option.error = std::string(missing);
        return option;
      }
      // The next argument is the value whatever it looks like, even with a leading dash.
      value = arguments[i + 1];
      arguments.erase(at, at + 2);
    } else if (arguments[i].rfind(joined, 0) == 0) {
      // The prefix includes the equals sign: for "--port", "--port=7" gives "7", while "--ports=7"
      // is passed over.
      value = arguments[i].substr(joined.size());
      arguments.erase(at);
      if (value.empty()) {
        option.error = std::string(missing);
        return option;
      }
    } else {
      ++i;
      continue;
    }
    if (option.value) {
      option.error = "give " + std::string(name) + " once";
      return option;
    }
    option.value = std::move(value);
  }
  return option;
}

}  // namespace cat940
