// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tuning keys do to the transceiver and the screen once their dialogue is over, each
// written once in its handler's file and called by the key and by the rig sharing, so that a
// set from the network sends exactly the key's commands in cat940 and prepares the simulated
// transceiver exactly as the key does in cat940demo. None of them checks the key's lock-out:
// the caller asks the handler's <Handler>Refused first.

#include <string>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// Frequency entry: the 11-digit frequency in hertz (field) for VFO A (vfo 0) or B (1). cat940
// sends it; the demo writes it into the simulated VFO's reply (for the VFO in use also into
// ReplyBuffer). For the VFO in use, with_mode (the F key's mode menu), if given, runs in between
// and returns the mode command that goes out with the frequency, or nothing. Then the field and
// the VFO box show the new frequency.
using ModeWithFrequency = std::string (*)(Panel& p);
void ApplyFrequency(Panel& p, int vfo, const std::string& field,
                    ModeWithFrequency with_mode = nullptr);

// The mode menu's choice, a transceiver mode code 1-6: ModeCode and the mode column at once, then
// the mode to the transceiver ("MD" code ";"; the demo puts the code into ReplyBuffer and hands
// over "MD").
void ApplyMode(Panel& p, int mode_code);

// The V key outside the memory function: VFO A (0) or B (1) becomes the function in use, the
// letter of the VFO that the next V selects is highlighted, and "FN0;"/"FN1;" is sent.
void SelectVfo(Panel& p, int vfo);

// The R, X, S and L keys with their feature switched on or off (the key switches it over): the
// flag, the indicators and legend word at once, what else the key does, then the command.
enum class ToggleFeature { kRit, kXit, kSplit, kLock };
void SwitchFeature(Panel& p, ToggleFeature feature, bool on);

// "*" and F10 with transmit switched on or off: the indicators and the lock-out message at once,
// the demo's field, then "TX;" or "RX;" (SendTransmitCommand).
void SetTransmit(Panel& p, bool on);
// "TX;" or "RX;" to the transceiver: the one way the panel keys and releases the transmitter,
// and so the one place that keys RigPicture::keyed_by_panel. Keyed is noted before "TX;" goes
// (a command cut off half-way may still have reached the rig); "RX;" is noted as sent
// (RigPicture::NoteReleaseSent), and the transmission forgotten only once a current status reply
// shows the rig receiving (in the demo, whose simulated rig takes it, at once).
void SendTransmitCommand(Panel& p, bool on);

// The C key without its highlight: "RC;" (the demo also sets its offset to 0 and shows it).
void ApplyOffsetClear(Panel& p);
// The shown offset reads zero (or no status reply has come yet): C has nothing to clear.
bool OffsetAlreadyClear(const Panel& p);

// The Up (up) or Down key set up as the dispatcher sets it up for StepOffset: StepKey, and in
// cat940 CommandText "RU;" or "RD;", in the demo StepSize +10 or -10 (hertz).
void PrepareOffsetStep(Panel& p, bool up);
// One step of the offset as set up: cat940 sends command (the CommandText set up, kept aside by
// the caller since a line error may reuse CommandText), the demo steps its simulated offset by
// StepSize and shows it.
void MakeOffsetStep(Panel& p, std::string_view command);

}  // namespace cat940
