// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options that carry a value on the command line, as "--name VALUE" or "--name=VALUE".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cat940 {

struct ValueOption {
  std::optional<std::string> value;  // none: the option was not given
  std::string error;                 // a mistake in the option, for the usage message
};

// Takes the option out of the arguments. It may be given once; without a value (or with an
// empty one) the error is `missing`.
ValueOption TakeValueOption(std::vector<std::string>& arguments, std::string_view name,
                            std::string_view missing);

}  // namespace cat940
