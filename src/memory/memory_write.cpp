// SPDX-License-Identifier: GPL-3.0-or-later
// F9 stores a frequency and a mode into one of the 40 memory channels: the current settings as
// the last status reply gave them, or a new configuration typed in megahertz with a mode from
// the menu. A dialogue in rows 14 to 16; cat940 sends one memory-write command, cat940demo
// writes its simulated memory table.

#include <optional>
#include <string>
#include <string_view>

#include "entry/key_prompt.h"
#include "entry/line_input.h"
#include "entry/megahertz.h"
#include "entry/mode_numbering.h"
#include "link/formats.h"
#include "memory/memory_keys.h"
#include "memory/one_reply.h"
#include "panel/demo_simulation.h"
#include "panel/operations.h"
#include "screen/layout.h"
#include "screen/screen_routines.h"

namespace cat940 {
namespace {

constexpr int kDialogueColour = 15;

constexpr int kOfferRow = 14, kOfferColumn = 20;  // two lines, rows 14 and 15
constexpr std::string_view kSaveCurrent = "Save C)urrent settings to memory";
constexpr std::string_view kOrNew = "or a N)ew configuration?";
constexpr int kChoiceRow = 16, kChoiceColumn = 30;
constexpr std::string_view kChoice = "(C/N) ?";

// The bank and channel prompts: on row 15 for the current settings, row 14 for a new
// configuration.
constexpr int kCurrentPromptRow = 15, kNewPromptRow = 14;
constexpr int kBankColumn = 20, kChannelColumn = 45;
constexpr std::string_view kBankPrompt = "Memory BANK (1-4)? ";
constexpr std::string_view kChannelPrompt = "Memory CHANNEL (0-9)? ";

constexpr int kQuestionRow = 14, kQuestionColumn = 5;
constexpr std::string_view kFrequencyQuestion =
    "What frequency do you wish entered? (Maximum of decimal point allowed)";
constexpr int kEntryRow = 15, kEntryPromptColumn = 25;
constexpr std::string_view kEntryPrompt = "Freq. in Mhz? ";
constexpr int kEntryColumn = kEntryPromptColumn + static_cast<int>(kEntryPrompt.size());
// A rejected entry is erased from the prompt's closing blank on: more blanks after bad
// characters than after a value out of range.
constexpr int kEntryBlanksColumn = kEntryColumn - 1;
constexpr int kBadCharacterBlanks = 15, kOutOfRangeBlanks = 13;

constexpr int kModeMenuRow = 16, kModeMenuColumn = 5;
constexpr std::string_view kModeMenu =
    "Which mode; LSB=1  USB=2  CW=3  AM=4  FM=5  FSK=6 - WHICH (1-6)? ";
static_assert(kModeMenuColumn + kModeMenu.size() == 70);

enum class Choice { kCancel, kCurrent, kNew };

// What goes into the channel. The mode is in the transceiver's numbering.
struct MemoryContents {
  char bank;
  char channel;
  std::string frequency;  // 11 digits, hertz
  int mode;
  bool new_configuration;
};

// Nothing is written; the message area is cleared.
void Cancel(Panel& p) {
  ClearRows14To16(p);
  SetColour(p, 7);
  RestoreLegendWord(p, LegendWord::kMemWrite);
}

Choice AskChoice(Panel& p) {
  for (;;) {
    AskForKey(p, kChoiceRow, kChoiceColumn, kChoice);
    if (LeavesPrompt(p.KeyText)) return Choice::kCancel;
    if (IsKey(p.KeyText, 'N')) return Choice::kNew;
    if (IsKey(p.KeyText, 'C')) return Choice::kCurrent;
    Beep(p);
  }
}

std::optional<char> AskBank(Panel& p, int row) {
  for (;;) {
    AskForKey(p, row, kBankColumn, kBankPrompt);
    if (LeavesPrompt(p.KeyText)) return std::nullopt;
    const int bank = KeyValue(p.KeyText);
    if (bank >= 1 && bank <= 4) return p.KeyText[0];
    Beep(p);
  }
}

std::optional<char> AskChannel(Panel& p, int row) {
  for (;;) {
    AskForKey(p, row, kChannelColumn, kChannelPrompt);
    if (LeavesPrompt(p.KeyText)) return std::nullopt;
    const char first = p.KeyText[0];
    if (first >= '0' && first <= '9') return first;
    Beep(p);
  }
}

// The accepted megahertz text, or none for an empty line.
std::optional<std::string> AskFrequency(Panel& p) {
  for (;;) {
    Print(p, kEntryRow, kEntryPromptColumn, kEntryPrompt);
    const std::string entry = ReadLine(p, kEntryRow, kEntryColumn);
    if (entry.empty()) return std::nullopt;
    switch (CheckMegahertz(entry)) {
      case MegahertzCheck::kAccepted:
        return entry;
      case MegahertzCheck::kBadCharacters:
        Beep(p);
        Print(p, kEntryRow, kEntryBlanksColumn, std::string(kBadCharacterBlanks, ' '));
        break;
      case MegahertzCheck::kOutOfRange:
        Print(p, kEntryRow, kEntryBlanksColumn, std::string(kOutOfRangeBlanks, ' '));
        Beep(p);
        break;
    }
  }
}

// The transceiver's mode code for the menu key: the menu has AM as 4 and FM as 5.
std::optional<int> AskMode(Panel& p) {
  for (;;) {
    AskForKey(p, kModeMenuRow, kModeMenuColumn, kModeMenu);
    if (LeavesPrompt(p.KeyText)) return std::nullopt;
    const int digit = KeyValue(p.KeyText);
    if (digit >= 1 && digit <= 6) return ModeCodeForMenuDigit(digit);
    Beep(p);
  }
}

// The frequency and the mode of one status reply.
std::optional<MemoryContents> CurrentSettings(Panel& p, std::string_view reply) {
  const std::optional<char> bank = AskBank(p, kCurrentPromptRow);
  if (!bank) return std::nullopt;
  const std::optional<char> channel = AskChannel(p, kCurrentPromptRow);
  if (!channel) return std::nullopt;
  SetColour(p, 7);
  ClearRows14To16(p);
  return MemoryContents{*bank, *channel, FrequencyFromDigits(SliceOf(reply, kFreqDigitsSlice)),
                        DigitAt(reply, reply::kMode), false};
}

std::optional<MemoryContents> NewConfiguration(Panel& p) {
  const std::optional<char> bank = AskBank(p, kNewPromptRow);
  if (!bank) return std::nullopt;
  const std::optional<char> channel = AskChannel(p, kNewPromptRow);
  if (!channel) return std::nullopt;
  Print(p, kQuestionRow, kQuestionColumn, kFrequencyQuestion);
  const std::optional<std::string> entry = AskFrequency(p);
  if (!entry) return std::nullopt;
  const std::optional<int> mode = AskMode(p);
  if (!mode) return std::nullopt;
  ClearRows14To16(p);
  return MemoryContents{*bank, *channel, MegahertzToDigits(*entry), *mode, true};
}

// cat940demo: the memory slot is the reply in use, made a memory reply of the chosen bank and
// channel (function 2); a new configuration brings its frequency and mode, receiving.
void WriteSimulatedSlot(Panel& p, const MemoryContents& c) {
  std::string slot = p.ReplyBuffer;
  if (c.new_configuration) {
    SetSlice(slot, kReplyFrequencySlice, c.frequency);
    SetCharAt(slot, reply::kTransmit, '0');
    SetCharAt(slot, reply::kMode, static_cast<char>('0' + c.mode));
  }
  SetCharAt(slot, reply::kBank, c.bank);
  SetCharAt(slot, reply::kChannelTens, '0');
  SetCharAt(slot, reply::kChannel, c.channel);
  SetCharAt(slot, reply::kFunction, '2');
  p.simulation->state().MemoryTable[(c.bank - '0') * 10 + (c.channel - '0')] = slot;
}

void Store(Panel& p, const MemoryContents& c) {
  SetColour(p, 7);
  RestoreLegendWord(p, LegendWord::kMemWrite);
  if (p.demo()) {
    WriteSimulatedSlot(p, c);
  } else {
    Send(p, MemoryWriteCommand(c.bank - '0', c.channel - '0', c.frequency, c.mode));
  }
}

}  // namespace

bool WriteMemoryRefused(const Panel& p) {
  return p.MemoryModeOn || p.TransmitOn || (p.demo() && (p.MemScanOn || p.ProgScanOn));
}

void WriteMemory(Panel& p) {
  if (WriteMemoryRefused(p)) return;
  HighlightLegendWord(p, LegendWord::kMemWrite);
  SetColour(p, kDialogueColour);
  Print(p, kOfferRow, kOfferColumn, kSaveCurrent);
  Print(p, kOfferRow + 1, kOfferColumn, kOrNew);

  const Choice choice = AskChoice(p);
  if (choice == Choice::kCancel) return Cancel(p);
  ClearRows14To16(p);
  // The current settings: the frequency and the mode of one reply asked for after the key that
  // chose them (the rig may have been tuned at its front panel or by a client just before);
  // without one (or from an empty reply) nothing is written.
  std::string current;
  if (choice == Choice::kCurrent) current = ReplyAskedForNow(p);
  if (choice == Choice::kCurrent && !HoldsFrequencyAndMode(current)) {
    Beep(p);
    return Cancel(p);
  }
  const std::optional<MemoryContents> contents =
      choice == Choice::kCurrent ? CurrentSettings(p, current) : NewConfiguration(p);
  if (!contents) return Cancel(p);
  Store(p, *contents);
}

}  // namespace cat940
