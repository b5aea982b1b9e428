#pragma once
// The status display: decoding the slices of the status reply into the transceiver's status and
// redrawing every indicator that depends on them.

#include "panel/panel.h"

namespace cat940 {

void DecodeFlags(Panel& p);        // from FlagsField
void DecodeStatusField(Panel& p);  // from StatusField
void ShowMode(Panel& p);           // ModeTag and the mode column from ModeCode
void FormatFrequency(Panel& p);    // FreqText from FreqDigits
void DrawVfoBox(Panel& p);         // the two lines of the VFO box

}  // namespace cat940
