// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_presenter.h"

#include <algorithm>
#include <utility>

namespace cat940 {
namespace {

void Replace(std::string& text, std::string_view name, std::string_view value) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
}

// "14.205.00" is said "14 205.00": megahertz, then kilohertz.
std::string SpokenFrequency(std::string shown) {
  const std::size_t first = shown.find('.');
  if (first != std::string::npos && shown.find('.', first + 1) != std::string::npos) shown[first] = ' ';
  return shown;
}

std::string AsQuestion(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '!' || text.back() == '.' ||
                           text.back() == ':'))
    text.pop_back();
  if (text.empty() || text.back() != '?') text.push_back('?');
  return text;
}

GridField RowFrom(int row, int column) { return {row, column, CellGrid::kColumns - column + 1}; }

}  // namespace

LinePresenter::LinePresenter(Clock& clock, LineWording wording, Verbosity verbosity, Writer write)
    : clock_(clock), wording_(std::move(wording)), verbosity_(verbosity), write_(std::move(write)) {
  states_.resize(wording_.states.size());
  notices_.resize(wording_.notice_rows.size());
  notice_gone_seen_.resize(notices_.size());
  notice_gone_said_.resize(notices_.size());
}

std::string LinePresenter::FrequencyLine(const CellGrid& grid) const {
  const std::string frequency = PlainText(grid, wording_.frequency);
  if (frequency.empty()) return {};
  // Without its label the frequency field is no panel's (the title screen stands there).
  const SpokenText* entry = EntryFor(wording_.labels, PlainText(grid, wording_.label));
  if (entry == nullptr) return {};
  std::string who = SayingOf(*entry, verbosity_);
  Replace(who, "{bank}", PlainText(grid, wording_.bank));
  Replace(who, "{channel}", PlainText(grid, wording_.channel));
  std::string mode;
  for (const GridField& place : wording_.mode_places) {
    mode = PlainText(grid, place);
    if (!mode.empty()) break;
  }
  const bool chatty = verbosity_ == Verbosity::kChatty;
  std::string line = who.empty() ? "" : who + (chatty ? ", " : " ");
  line += SpokenFrequency(frequency);
  if (chatty) line += " kilohertz";
  if (!mode.empty()) line += (chatty ? ", " : " ") + mode;
  return line;
}

bool LinePresenter::LabelNamesChannel(const CellGrid& grid) const {
  const SpokenText* entry = EntryFor(wording_.labels, PlainText(grid, wording_.label));
  return entry != nullptr && SayingOf(*entry, verbosity_).find("{channel}") != std::string::npos;
}

std::string LinePresenter::ChannelLine(const CellGrid& grid) const {
  const std::string bank = PlainText(grid, wording_.bank);
  const std::string channel = PlainText(grid, wording_.channel);
  if (bank.empty() && channel.empty()) return {};
  std::string line = SayingOf(wording_.channel_line, verbosity_);
  Replace(line, "{bank}", bank);
  Replace(line, "{channel}", channel);
  return line;
}

std::string LinePresenter::StateLine(std::size_t index, const std::string& text) const {
  const SpokenPlace& place = wording_.states[index];
  std::string line = text.empty() ? place.off : place.on;
  Replace(line, "{}", text);
  return line;
}

std::string LinePresenter::NoticeLine(const CellGrid& grid, int row) const {
  const std::string text = PlainText(grid, RowFrom(row, 1));
  if (text.empty() || (prompt_ && prompt_->row == row) || AskedBefore(text)) return {};
  if (EntryFor(wording_.prompts, text) != nullptr) return {};  // a question left standing
  const SpokenText* entry = EntryFor(wording_.notices, text);
  return entry != nullptr ? SayingOf(*entry, verbosity_) : text;
}

bool LinePresenter::AskedBefore(const std::string& row_text) const {
  return std::any_of(asked_.begin(), asked_.end(), [&](const std::string& asked) {
    return !asked.empty() && row_text.find(asked) != std::string::npos;
  });
}

void LinePresenter::Follow(Watched& watched, const std::string& now, std::int64_t now_ms) {
  if (now == watched.seen) return;
  watched.seen = now;
  watched.seen_since = now_ms;
}

// The first change after a key, seen within reach of it, is the key's: a run of steps ends when
// the key's repeats stop, and cat940 shows the rig's reply only once its repeat window is over.
std::int64_t LinePresenter::WaitFrom(const Watched& watched) const {
  if (last_key_ms_ && *last_key_ms_ > watched.said_at && watched.seen_since >= *last_key_ms_ &&
      watched.seen_since - *last_key_ms_ <= kKeyReachMs)
    return *last_key_ms_;
  return watched.seen_since;
}

bool LinePresenter::Due(const Watched& watched, std::int64_t now_ms, bool of_reply) const {
  return watched.seen != watched.said && now_ms >= DueMs(watched, of_reply);
}

// A part of the reply (the frequency line, the bank and channel, the states) also waits for
// the rest of a reply shown in part, so that the reply is said whole and in its order.
std::int64_t LinePresenter::DueMs(const Watched& watched, bool of_reply) const {
  const std::int64_t due = WaitFrom(watched) + kSettleMs;
  if (!of_reply || !part_since_ms_ || frequency_.seen == frequency_.said) return due;
  return std::max(due, *part_since_ms_ + kPartWaitMs);
}

void LinePresenter::PartShown(bool partial) {
  if (!partial) {
    part_since_ms_.reset();
  } else if (!part_since_ms_) {
    part_since_ms_ = clock_.NowMs();
  }
}

void LinePresenter::MarkSaid(Watched& watched, std::int64_t now_ms) const {
  watched.said = watched.seen;
  watched.said_at = now_ms;
}

void LinePresenter::Present(const CellGrid& grid) {
  const std::int64_t now = clock_.NowMs();
  last_grid_ = grid;
  grid_seen_ = true;

  const std::string frequency = FrequencyLine(grid);
  if (frequency.empty()) {
    // No panel on the screen (the title, a cleared screen): what comes back is said afresh.
    frequency_ = {};
    channel_ = {};
    for (Watched& state : states_) state = {};
    // What a cleared screen took away is not said to be over.
    for (std::string& gone : notice_gone_said_) gone.clear();
  } else {
    Follow(frequency_, frequency, now);
    // Said only as a change: the first frequency line stands for the start, and a memory's
    // frequency line says its bank and channel itself.
    Follow(channel_, ChannelLine(grid), now);
    if (frequency_.said.empty() || LabelNamesChannel(grid)) channel_.said = channel_.seen;
    for (std::size_t i = 0; i < states_.size(); ++i)
      Follow(states_[i], PlainText(grid, wording_.states[i].place), now);
  }
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    const std::string row_text = PlainText(grid, RowFrom(wording_.notice_rows[i], 1));
    const std::string line = NoticeLine(grid, wording_.notice_rows[i]);
    if (line != notices_[i].seen) {
      const SpokenText* entry = EntryFor(wording_.notices, row_text);
      notice_gone_seen_[i] = !line.empty() && entry != nullptr ? entry->gone : "";
    }
    // Another text in its place (a question, a line left unsaid): the notice did not just go.
    if (line.empty() && !row_text.empty()) notice_gone_said_[i].clear();
    Follow(notices_[i], line, now);
  }

  FollowPrompt(grid);
  SayChanges(now);
}

// What has changed and stood still long enough; with everything, all that changed.
void LinePresenter::SayChanges(std::int64_t now_ms, bool everything) {
  const auto due = [&](const Watched& watched, bool of_reply = true) {
    return everything ? watched.seen != watched.said : Due(watched, now_ms, of_reply);
  };
  if (due(frequency_)) {
    MarkSaid(frequency_, now_ms);
    SayLine(frequency_.seen);
  }
  if (due(channel_)) {
    MarkSaid(channel_, now_ms);
    if (!channel_.seen.empty()) SayLine(channel_.seen);
  }
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (!due(states_[i])) continue;
    MarkSaid(states_[i], now_ms);
    if (const std::string line = StateLine(i, states_[i].seen); !line.empty()) SayLine(line);
  }
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    Watched& notice = notices_[i];
    if (!due(notice, /*of_reply=*/false)) continue;
    MarkSaid(notice, now_ms);
    if (notice.seen.empty() && !notice_gone_said_[i].empty()) SayLine(notice_gone_said_[i]);
    if (!notice.seen.empty()) SayLine(notice.seen);
    notice_gone_said_[i] = notice_gone_seen_[i];
  }
}

void LinePresenter::FollowPrompt(const CellGrid& grid) {
  const int row = grid.CursorRow();
  // A cursor left on a row the handler has cleared (a picture stands meanwhile) asks nothing.
  const bool asking = grid.CursorPlaced() && row != wording_.frequency.row &&
                      !PlainText(grid, RowFrom(row, 1)).empty();
  const int column = grid.CursorColumn();
  if (prompt_) {
    const bool same_row_text = PlainText(grid, {prompt_->row, 1, prompt_->answer_column - 1}) ==
                               prompt_->row_text;
    // The answer as it stands, whether or not the question is still asked: a key's echo is
    // written just before the cursor moves on.
    if (same_row_text) {
      if (prompt_->typed || (asking && row == prompt_->row && grid.CursorShown())) {
        prompt_->typed = true;
        if (asking && row == prompt_->row) prompt_->end_column = column;
      }
      std::string answer = AnswerNow(grid);
      if (answer == prompt_->standing) answer.clear();
      if (answer != prompt_->answer) {
        if (answer.starts_with(prompt_->answer)) {
          Write(answer.substr(prompt_->answer.size()));
        } else {
          for (std::size_t i = 0; i < prompt_->answer.size(); ++i) Write("\b \b");
          Write(answer);
        }
        prompt_->answer = answer;
      }
    }
    const bool same = asking && same_row_text && row == prompt_->row &&
                      (grid.CursorShown() ? column >= prompt_->answer_column
                                          : column == prompt_->answer_column);
    if (same) return;
    ClosePrompt();
  }
  if (!asking) return;

  Prompt prompt;
  prompt.row = row;
  prompt.answer_column = column;
  prompt.row_text = PlainText(grid, {row, 1, column - 1});
  prompt.typed = grid.CursorShown();
  prompt.end_column = column;
  prompt.standing = AnswerNow(grid, prompt);
  const std::string whole_row = PlainText(grid, RowFrom(row, 1));
  if (const SpokenText* entry = EntryFor(wording_.prompts, whole_row); entry != nullptr) {
    prompt.question = SayingOf(*entry, verbosity_);
  } else {
    prompt.question = AsQuestion(prompt.row_text.empty() ? whole_row : prompt.row_text);
  }
  asked_.push_back(prompt.row_text);
  // What the screen tells with the question (an error's notice) comes before it.
  SayChanges(clock_.NowMs(), /*everything=*/true);
  OpenPrompt(std::move(prompt));
}

// A typed line is what stands before its cursor; a key's echo, the text at the answer's place.
std::string LinePresenter::AnswerNow(const CellGrid& grid) const { return AnswerNow(grid, *prompt_); }

std::string LinePresenter::AnswerNow(const CellGrid& grid, const Prompt& prompt) {
  if (prompt.typed)
    return PlainText(grid, {prompt.row, prompt.answer_column, prompt.end_column - prompt.answer_column});
  std::string echo = PlainText(grid, RowFrom(prompt.row, prompt.answer_column));
  if (grid.At(prompt.row, prompt.answer_column).ch == ' ') return {};
  return echo.substr(0, echo.find(' '));
}

void LinePresenter::OpenPrompt(Prompt prompt) {
  prompt_ = std::move(prompt);
  Write(prompt_->question + " ");
  last_line_ = prompt_->question;
}

void LinePresenter::KeyTaken(std::string_view key) {
  last_key_ms_ = clock_.NowMs();
  if (!prompt_ || prompt_->typed) return;
  // The last key counts: one that leaves the question (Esc, Ctrl-G) echoes nothing.
  const bool shown = key.size() == 1 && key[0] > ' ' && key[0] < 127;
  prompt_->key_taken = shown ? std::string(key) : "";
}

void LinePresenter::ClosePrompt() {
  if (!prompt_) return;
  if (prompt_->answer.empty()) Write(prompt_->key_taken);
  Write("\r\n");
  prompt_.reset();
}

void LinePresenter::SayLine(const std::string& line) {
  if (prompt_) Write("\r\n");
  Write(line + "\r\n");
  last_line_ = line;
  // The question is asked again, so that the cursor stands after it.
  if (prompt_) Write(prompt_->question + " " + prompt_->answer);
}

// Whatever comes first, the introduction comes before it.
void LinePresenter::Write(std::string_view text) {
  if (!introduced_) {
    introduced_ = true;
    if (!wording_.introduction.empty()) write_(wording_.introduction + "\r\n");
  }
  write_(text);
}

void LinePresenter::Refused(std::string_view reason) { SayLine("Refused: " + std::string(reason)); }

std::optional<std::int64_t> LinePresenter::WakeAtMs() const {
  std::optional<std::int64_t> at;
  auto consider = [&](const Watched& watched, bool of_reply = true) {
    if (watched.seen == watched.said) return;
    const std::int64_t due = DueMs(watched, of_reply);
    if (!at || due < *at) at = due;
  };
  consider(frequency_);
  consider(channel_);
  for (const Watched& state : states_) consider(state);
  for (const Watched& notice : notices_) consider(notice, /*of_reply=*/false);
  return at;
}

void LinePresenter::SayStatus() {
  if (!grid_seen_) return;
  std::string line = FrequencyLine(last_grid_);
  if (line.empty()) {
    if (prompt_) SayLine(prompt_->question);
    return;
  }
  for (std::size_t i = 0; i < wording_.states.size(); ++i) {
    const std::string text = PlainText(last_grid_, wording_.states[i].place);
    if (!text.empty()) line += ", " + StateLine(i, text);
  }
  SayLine(line);
}

void LinePresenter::RepeatLastLine() {
  if (!last_line_.empty()) SayLine(last_line_);
}

void LinePresenter::SwitchVerbosity() {
  verbosity_ = verbosity_ == Verbosity::kTerse ? Verbosity::kChatty : Verbosity::kTerse;
  SayLine(verbosity_ == Verbosity::kTerse ? "Verbosity: terse" : "Verbosity: chatty");
}

}  // namespace cat940
