// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/line_notice.h"

#include <string>
#include <string_view>

#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {
namespace {

constexpr int kFirstRow = 14;

// A notice: its first line names the device between a lead and a tail; two lines follow.
struct NoticeText {
  std::string_view lead;
  std::string_view tail;
  std::string_view explanation[2];
};

constexpr NoticeText kStreamingText{
    "The line from ",
    " never falls silent.",
    {"That is not how the transceiver's interface behaves: the wrong device,",
     "the wrong speed (the interface runs at 4800 baud), or noise on the line?"}};
constexpr NoticeText kSilentRigText{
    "No answer from the transceiver on ",
    ".",
    {"Is it switched on, and its computer interface too? Is the cable plugged in,",
     "and does the interface run at 4800 baud? The panel keeps asking."}};

// The device's path, cut at its start so that the line fits the screen.
std::string FittingPath(const std::string& device, const NoticeText& text) {
  const std::size_t room = CellGrid::kColumns - text.lead.size() - text.tail.size();
  if (device.size() <= room) return device;
  return "..." + device.substr(device.size() - (room - 3));
}

std::vector<NoticeLine> LinesOf(const NoticeText& text, const std::string& device) {
  std::vector<NoticeLine> lines;
  lines.push_back(
      {kFirstRow, std::string(text.lead) + FittingPath(device, text) + std::string(text.tail)});
  int row = kFirstRow;
  for (std::string_view line : text.explanation) lines.push_back({++row, std::string(line)});
  return lines;
}

// A line that never falls silent says more than the silence of the rig it also brings.
LineNotice DueNotice(const Panel& p) {
  if (p.rig.streaming) return LineNotice::kStreaming;
  if (p.rig.silent) return LineNotice::kSilentRig;
  return LineNotice::kNone;
}

// Takes the notice off the rows; the status display then redraws, from the next reply, what it
// keeps in these rows (the lock-out message).
void TakeAway(Panel& p) {
  ClearRows14To16(p);
  p.line_notice_shown = LineNotice::kNone;
  p.LastFlagsField.clear();
  p.LastStatusField.clear();
}

}  // namespace

std::vector<NoticeLine> LineNoticeFor(const std::string& device) {
  return LinesOf(kStreamingText, device);
}

std::vector<NoticeLine> SilentRigNoticeFor(const std::string& device) {
  return LinesOf(kSilentRigText, device);
}

void KeepLineNoticeCurrent(Panel& p) {
  const LineNotice due = DueNotice(p);
  if (due == p.line_notice_shown) return;
  if (due == LineNotice::kNone) {
    TakeAway(p);
    return;
  }
  SetColour(p, 7);
  ClearRows14To16(p);
  const NoticeText& text = due == LineNotice::kStreaming ? kStreamingText : kSilentRigText;
  for (const NoticeLine& line : LinesOf(text, p.device_name)) {
    PrintNoticeLine(p, line.row, line.text);
  }
  p.line_notice_shown = due;
}

void PutAwayLineNotice(Panel& p) {
  if (p.line_notice_shown != LineNotice::kNone) TakeAway(p);
}

}  // namespace cat940
