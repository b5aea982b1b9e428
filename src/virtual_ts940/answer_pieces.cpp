// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ts940/answer_pieces.h"

namespace cat940 {
namespace {

// A whole number from 1 to most, in decimal digits only.
std::optional<int> WholeNumber(std::string_view digits, int most) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < 1 || value > most) return std::nullopt;
  return value;
}

}  // namespace

std::optional<AnswerPieces> ParseAnswerPieces(std::string_view chars, std::string_view gap_ms) {
  const std::optional<int> piece = WholeNumber(chars, kMostPieceChars);
  const std::optional<int> gap = WholeNumber(gap_ms, kLongestPieceGapMs);
  if (!piece || !gap) return std::nullopt;
  return AnswerPieces{*piece, *gap};
}

}  // namespace cat940
