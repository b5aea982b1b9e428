// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed parts of the panel's screen and the small routines every handler shares.

#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// Draws the banner, frames, labels and key legend onto a cleared screen; leaves colour 7.
void DrawFrame(Panel& p);

// The notices of rows 14 to 16 (the line's state, the rig sharing's): a line centred on the row,
// in their colour, then colour 7.
inline constexpr int kNoticeColour = 13;
void PrintNoticeLine(Panel& p, int row, std::string_view text);
// A notice of something that has happened (the rig sharing's: a transmission released, a set
// given up), as PrintNoticeLine: it goes after kPassingNoticeMs, at the next key (before its
// handler writes there) or when another passing notice takes its place; what was written over it
// meanwhile stays.
inline constexpr int kPassingNoticeMs = 10'000;
void ShowPassingNotice(Panel& p, int row, std::string_view text);
// Between the main loop's passes: the notice goes once its time is up.
void KeepPassingNoticeCurrent(Panel& p);
// At a key.
void PutAwayPassingNotice(Panel& p);

// Area clearers: blanks in the colour in force, always the whole area.
void ClearRows14To17(Panel& p);
void ClearRows14To16(Panel& p);
void ClearRow17(Panel& p);
void ClearRow25(Panel& p);
void ClearVfoBox(Panel& p);

// Waits for one key or about 5 seconds; KeyText holds the key, or is empty after the time-out.
// Keys typed before the call count (the keyboard is not flushed). It sleeps in one wait until
// something is due: a key, characters on the line (taken at a step boundary), or its end.
void WaitForKeyOrTimeout(Panel& p);
inline constexpr int kKeyWaitSeconds = 5;
// The latest, in milliseconds, that the key wait sees a key or its end after the moment it
// comes (it wakes then; the clock's milliseconds are whole). It once polled this often.
inline constexpr int kKeyWaitPollMs = 5;

// A legend word written again at its place in colour 15, or back in colour 7; either way the
// colour in force is 7 afterwards.
enum class LegendWord;
void HighlightLegendWord(Panel& p, LegendWord word);
void RestoreLegendWord(Panel& p, LegendWord word);
// The word at its place in the colour in force, which stays (for highlights that last a while).
void PrintLegendWord(Panel& p, LegendWord word);

}  // namespace cat940
