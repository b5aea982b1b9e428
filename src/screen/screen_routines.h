#pragma once
// The fixed parts of the panel's screen and the small routines every handler shares.

#include "panel/panel.h"

namespace cat940 {

// Draws the banner, frames, labels and key legend onto a cleared screen; leaves colour 7.
void DrawFrame(Panel& p);

// Area clearers: blanks in the colour in force, always the whole area.
void ClearRows14To17(Panel& p);
void ClearRows14To16(Panel& p);
void ClearRow17(Panel& p);
void ClearRow25(Panel& p);
void ClearVfoBox(Panel& p);

// Waits for one key or about 5 seconds; KeyText holds the key, or is empty after the time-out.
void WaitForKeyOrTimeout(Panel& p);

}  // namespace cat940
