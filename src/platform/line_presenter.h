// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-reader mode's presenter: instead of drawing the grid it reads it, at the places
// the wording gives, and writes what changed as short plain ASCII lines, one line per event:
//   - the frequency line (who: VFO or memory, the frequency, the mode), once it has stood still
//     for kSettleMs, so that a run of steps is said once, whole; a change that follows a key
//     waits from the key, for the panel has waited out the key's repeats before the rig showed it;
//   - a change of the memory bank or channel shown beside a VFO's label, which its frequency
//     line does not say;
//   - each state and notice that changed, also once it has stood still;
//   - a prompt (the grid's placed cursor away from the frequency field) at once, as one line
//     ending in "?" that stays open with the terminal's cursor after it, its answer echoed;
//   - a refused key's reason at once.
// While the grid shows a reply in part (PartShown), its lines wait for the rest.
// Time is the presenter's clock, so tests run it in virtual time.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/line_wording.h"
#include "platform/presenter.h"

namespace cat940 {

class LinePresenter final : public Presenter {
 public:
  static constexpr std::int64_t kSettleMs = 300;
  // A change seen this long after a key is the key's: its wait counts from the key.
  static constexpr std::int64_t kKeyReachMs = 1000;
  // A reply shown in part is said at the latest this long after, its rest or not.
  static constexpr std::int64_t kPartWaitMs = 1000;
  using Writer = std::function<void(std::string_view)>;

  LinePresenter(Clock& clock, LineWording wording, Verbosity verbosity, Writer write);

  void Present(const CellGrid& grid) override;
  void Refused(std::string_view reason) override;
  std::optional<std::int64_t> WakeAtMs() const override;
  void PartShown(bool partial) override;

  // The keys of the mode (LineKeyboard): the whole status, the last line again, the other
  // verbosity.
  void SayStatus();
  void RepeatLastLine();
  void SwitchVerbosity();
  Verbosity CurrentVerbosity() const { return verbosity_; }
  // A key the panel read (LineKeyboard): the answer to a one-key question whose screen clears
  // the key's echo before it can be read (the mode menu) is echoed from it.
  void KeyTaken(std::string_view key);

 private:
  // One thing that is said when it changes: its value now, since when, and as last said.
  struct Watched {
    std::string seen;
    std::int64_t seen_since = 0;
    std::string said;
    std::int64_t said_at = std::numeric_limits<std::int64_t>::min();
  };
  struct Prompt {
    int row = 0;
    int answer_column = 0;
    std::string row_text;  // the row as it was asked, for telling its echo from a new question
    std::string question;  // as said
    std::string answer;    // echoed so far
    std::string standing;  // what stood at the answer's place when asked: no echo
    bool typed = false;    // a typed line (shown cursor), not one key
    int end_column = 0;    // a typed line: where the cursor stood last
    std::string key_taken; // a one-key answer, read while asked
  };

  std::string FrequencyLine(const CellGrid& grid) const;
  std::string ChannelLine(const CellGrid& grid) const;
  bool LabelNamesChannel(const CellGrid& grid) const;
  std::string StateLine(std::size_t index, const std::string& text) const;
  std::string NoticeLine(const CellGrid& grid, int row) const;
  void Follow(Watched& watched, const std::string& now, std::int64_t now_ms);
  std::int64_t WaitFrom(const Watched& watched) const;
  // of_reply: a part of the rig's reply, which waits while the reply is shown in part.
  std::int64_t DueMs(const Watched& watched, bool of_reply) const;
  bool Due(const Watched& watched, std::int64_t now_ms, bool of_reply) const;
  void MarkSaid(Watched& watched, std::int64_t now_ms) const;
  void SayChanges(std::int64_t now_ms, bool everything = false);
  void FollowPrompt(const CellGrid& grid);
  std::string AnswerNow(const CellGrid& grid) const;
  static std::string AnswerNow(const CellGrid& grid, const Prompt& prompt);
  bool AskedBefore(const std::string& row_text) const;
  // A whole line: an open prompt is closed first and asked again after it.
  void SayLine(const std::string& line);
  void OpenPrompt(Prompt prompt);
  void ClosePrompt();
  void Write(std::string_view text);

  Clock& clock_;
  LineWording wording_;
  Verbosity verbosity_;
  Writer write_;
  CellGrid last_grid_;
  bool grid_seen_ = false;
  Watched frequency_;
  Watched channel_;  // the bank and channel under a VFO's label
  std::vector<Watched> states_;
  std::vector<Watched> notices_;
  // Per notice row: the gone line of the notice it shows now, and of the one said last.
  std::vector<std::string> notice_gone_seen_;
  std::vector<std::string> notice_gone_said_;
  std::optional<Prompt> prompt_;
  std::vector<std::string> asked_;  // the rows of the prompts asked, their echoes left unsaid
  std::string last_line_;
  bool introduced_ = false;
  std::optional<std::int64_t> last_key_ms_;
  // Since when the grid shows a reply in part: its lines wait, for at most kPartWaitMs, so
  // that the frequency line is never said half drawn.
  std::optional<std::int64_t> part_since_ms_;
};

}  // namespace cat940
