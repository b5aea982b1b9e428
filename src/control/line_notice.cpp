#include "control/line_notice.h"

#include <string>
#include <string_view>

#include "panel/operations.h"
#include "screen/screen_routines.h"

namespace cat940 {
namespace {

constexpr int kScreenColumns = 80;
constexpr int kNoticeColour = 13;
constexpr std::string_view kPathLead = "The line from ";
constexpr std::string_view kPathTail = " never falls silent.";
constexpr std::string_view kExplanation[] = {
    "That is not how the transceiver's interface behaves: the wrong device,",
    "the wrong speed (the interface runs at 4800 baud), or noise on the line?",
};
constexpr int kFirstRow = 14;

// The device's path, cut at its start so that the line fits the screen.
std::string FittingPath(const std::string& device) {
  const std::size_t room = kScreenColumns - kPathLead.size() - kPathTail.size();
  if (device.size() <= room) return device;
  return "..." + device.substr(device.size() - (room - 3));
}

int CentredColumn(const std::string& text) {
  return 1 + (kScreenColumns - static_cast<int>(text.size())) / 2;
}

// Takes the notice off the rows; the status display then redraws, from the next reply, what it
// keeps in these rows (the lock-out message).
void TakeAway(Panel& p) {
  ClearRows14To16(p);
  p.line_notice_shown = false;
  p.LastFlagsField.clear();
  p.LastStatusField.clear();
}

}  // namespace

std::vector<NoticeLine> LineNoticeFor(const std::string& device) {
  std::vector<NoticeLine> lines;
  lines.push_back({kFirstRow, std::string(kPathLead) + FittingPath(device) + std::string(kPathTail)});
  int row = kFirstRow;
  for (std::string_view text : kExplanation) lines.push_back({++row, std::string(text)});
  return lines;
}

void KeepLineNoticeCurrent(Panel& p) {
  if (p.line_streaming == p.line_notice_shown) return;
  if (!p.line_streaming) {
    TakeAway(p);
    return;
  }
  SetColour(p, 7);
  ClearRows14To16(p);
  for (const NoticeLine& line : LineNoticeFor(p.device_name)) {
    PrintIn(p, kNoticeColour, line.row, CentredColumn(line.text), line.text);
  }
  p.line_notice_shown = true;
}

void PutAwayLineNotice(Panel& p) {
  if (p.line_notice_shown) TakeAway(p);
}

}  // namespace cat940
