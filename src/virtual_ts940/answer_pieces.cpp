// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/answer_pieces.h"

#include "virtual_ts940/console_number.h"

namespace cat940 {

// Both numbers must pass, or neither is used; a typed 0 fails the lower bound of 1, so it cannot
// stand for sending answers whole.
std::optional<AnswerPieces> ParseAnswerPieces(std::string_view chars, std::string_view gap_ms) {
  const std::optional<int> piece = ConsoleNumber(chars, 1, kMostPieceChars);
  const std::optional<int> gap = ConsoleNumber(gap_ms, 1, kLongestPieceGapMs);
  if (!piece || !gap) return std::nullopt;
  return AnswerPieces{*piece, *gap};
}

}  // namespace cat940
