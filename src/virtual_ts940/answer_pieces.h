// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers sent in pieces, as a USB adapter's latency timer or a network hands them on: after
// every `chars` characters the line falls silent for `gap_ms`.

#include <optional>
#include <string_view>

namespace cat940 {

struct AnswerPieces {
  int chars = 0;
  int gap_ms = 0;
};

inline constexpr int kMostPieceChars = 999;
inline constexpr int kLongestPieceGapMs = 10'000;

// Two whole numbers as typed ("16", "40"): characters a piece, 1 to kMostPieceChars, and the
// gap, 1 to kLongestPieceGapMs milliseconds. Anything else is nothing.
std::optional<AnswerPieces> ParseAnswerPieces(std::string_view chars, std::string_view gap_ms);

}  // namespace cat940
