// SPDX-License-Identifier: GPL-3.0-or-later
// ts940sim's answers in pieces: where the line falls silent, in exact line time.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/formats.h"
#include "virtual_ts940/answer_pieces.h"
#include "virtual_ts940/line_timing.h"
#include "virtual_ts940/paced_line.h"
#include "virtual_ts940/virtual_ts940.h"

namespace cat940 {
namespace {

constexpr std::int64_t kMs = 1'000'000;

struct Arrival {
  std::int64_t at_ns;
  char ch;
};

// Runs the line from event to event until it is idle: every character the rig sends, with the
// moment it leaves.
std::vector<Arrival> RunLine(PacedLine& line) {
  std::vector<Arrival> sent;
  for (std::int64_t next = line.NextEventNs(); next >= 0; next = line.NextEventNs()) {
    for (char ch : line.Due(next)) sent.push_back({next, ch});
  }
  return sent;
}

std::string TextOf(const std::vector<Arrival>& sent) {
  std::string text;
  for (const Arrival& a : sent) text += a.ch;
  return text;
}

// The 1-based positions of the characters that came after a silence longer than a character's
// time, and how long each silence was beyond it.
std::vector<std::pair<int, std::int64_t>> Gaps(const std::vector<Arrival>& sent,
                                               std::int64_t character_ns) {
  std::vector<std::pair<int, std::int64_t>> gaps;
  for (std::size_t i = 1; i < sent.size(); ++i) {
    const std::int64_t extra = sent[i].at_ns - sent[i - 1].at_ns - character_ns;
    if (extra > 0) gaps.emplace_back(static_cast<int>(i) + 1, extra);
  }
  return gaps;
}

std::string StatusReplyOfTheStartState() {
  VirtualTs940 rig;
  rig.Feed(kStatusQuery);
  return rig.TakeOutput();
}

TEST(AnswerPieces, TheStatusReplyLeavesInPiecesOfTheGivenLengthOneGapApart) {
  VirtualTs940 rig;
  PacedLine line(rig, /*paced=*/true);
  line.SendInPieces(16, 40 * kMs);
  line.Received(0, kStatusQuery);
  const std::vector<Arrival> sent = RunLine(line);
  // The four answers follow each other without a pause, so they are one run of characters.
  EXPECT_EQ(TextOf(sent), StatusReplyOfTheStartState());
  using Gap = std::pair<int, std::int64_t>;
  EXPECT_EQ(Gaps(sent, kCharacterTimeNs), (std::vector<Gap>{{17, 40 * kMs}, {33, 40 * kMs}, {49, 40 * kMs}}));
}

TEST(AnswerPieces, WithoutPacingThePiecesComeAtOnceWithTheGapsBetweenThem) {
  VirtualTs940 rig;
  PacedLine line(rig, /*paced=*/false);
  line.SendInPieces(20, 60 * kMs);
  line.Received(5 * kMs, kStatusQuery);
  const std::vector<Arrival> sent = RunLine(line);
  ASSERT_EQ(TextOf(sent), StatusReplyOfTheStartState());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].at_ns, 5 * kMs + static_cast<std::int64_t>(i / 20) * 60 * kMs);
  }
}

TEST(AnswerPieces, AnAnswerAfterASilenceStartsAPieceOfItsOwn) {
  VirtualTs940 rig;
  PacedLine line(rig, /*paced=*/true);
  line.SendInPieces(4, 30 * kMs);
  line.Received(0, "ID;");
  const std::vector<Arrival> first = RunLine(line);
  line.Received(first.back().at_ns + 500 * kMs, "ID;");
  const std::vector<Arrival> second = RunLine(line);
  using Gap = std::pair<int, std::int64_t>;
  for (const auto* sent : {&first, &second}) {
    EXPECT_EQ(TextOf(*sent), "ID001;");
    EXPECT_EQ(Gaps(*sent, kCharacterTimeNs), (std::vector<Gap>{{5, 30 * kMs}}));
  }
}

TEST(AnswerPieces, PiecesOffSendsTheAnswersWholeAgain) {
  VirtualTs940 rig;
  PacedLine line(rig, /*paced=*/true);
  line.SendInPieces(8, 100 * kMs);
  line.SendInPieces(0, 0);
  line.Received(0, kStatusQuery);
  const std::vector<Arrival> sent = RunLine(line);
  EXPECT_EQ(TextOf(sent).size(), 50u);
  EXPECT_TRUE(Gaps(sent, kCharacterTimeNs).empty());
}

TEST(AnswerPieces, ReadsTwoWholeNumbersInTheirRanges) {
  struct Case {
    const char* chars;
    const char* gap_ms;
    bool taken;
  };
  const Case cases[] = {
      {"16", "40", true},    {"1", "1", true},      {"999", "10000", true},
      {"0", "40", false},    {"16", "0", false},    {"1000", "40", false},
      {"16", "10001", false}, {"", "40", false},    {"16", "", false},
      {"1 6", "40", false},  {"16", "4x", false},   {"-16", "40", false},
      {"16", "99999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chars) + " / " + c.gap_ms);
    const std::optional<AnswerPieces> pieces = ParseAnswerPieces(c.chars, c.gap_ms);
    ASSERT_EQ(pieces.has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(pieces->chars, std::stoi(c.chars));
      EXPECT_EQ(pieces->gap_ms, std::stoi(c.gap_ms));
    }
  }
}

}  // namespace
}  // namespace cat940
