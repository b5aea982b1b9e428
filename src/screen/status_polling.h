// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// cat940's status polling: one status query on the line at a time, its reply kept across the
// main loop's passes until the characters received hold a whole, valid reply (however many
// pieces it came in) or the query's limit passes, and the reply taken into the rig's picture
// and the status display. The main loop polls with it; a handler that must write what the rig
// holds waits with it for a reply that came after the panel's own last change.

#include <cstdint>
#include <string_view>

#include "panel/panel.h"

namespace cat940 {

// A pass waits up to kStatusReplySliceMs for the reply (the keys are read between passes); the
// query counts as unanswered once kStatusReplyLimitMs have passed since it went out: the reply's
// own line time (50 characters, about 115 ms) and the rig's answering delay, which a slow
// adapter, a slow rig or a distant line stretches to half a second, with room to spare. Only
// then is it asked again.
inline constexpr int kStatusReplySliceMs = 100;
inline constexpr int kStatusReplyLimitMs = 750;

// Sends the status query, unless one waits for its reply: a second query sent into a reply that
// is arriving would cut it in two, and its reply could not be told from the first's.
void AskForStatus(Panel& p);
// After a reply damaged on the line: what came of it is dropped and the query asked again at
// once. The reply that comes next may still be the first query's, so it counts as of the
// earlier of the two queries: it is current only if that one was.
void AskForStatusAgain(Panel& p);
// The waiting query's limit has passed: what came of its reply is dropped, and the query is
// asked again once a late reply can no longer be mistaken for the next one's (another
// kStatusReplyLimitMs, during which a reply that comes is taken as the late one). True when it
// was so.
bool DropOverdueStatusReply(Panel& p);
// A reply that has ended (its closing blanks and semicolon are in) but is not whole was damaged
// on the line: it is dropped, and the query may be asked again at once. True when it was so.
bool DropBrokenStatusReply(Panel& p);
// Waits for the waiting query's reply (or a late one) to be whole, up to until_ms and the
// query's limit. True when ReplyBuffer holds it.
bool AwaitStatusReply(Panel& p, std::int64_t until_ms);
// The whole reply in ReplyBuffer answers the waiting query: it becomes the rig's last reply
// (RigPicture::reply), current when no change went out after its query; a current one that
// shows the rig receiving ends a transmission the panel keyed (RigPicture::keyed_by_panel).
void TakeStatusReply(Panel& p);
// Then its slices reach the status display: a changed frequency first (the rest of that reply
// waits for the next), then the flags and the status field. A current reply after changes the
// panel or a client drew draws every field again, so that the screen shows what the rig holds.
// ReplyBuffer is emptied.
void ShowStatusReply(Panel& p);

// The slices of the reply in ReplyBuffer, as both programs' passes take them: the frequency
// (true when it changed, FreqText formed), then the flags and the status field, each decoded
// only when it changed.
bool TakeFrequency(Panel& p);
void TakeFlagsAndStatus(Panel& p);
// The new frequency of the VFO in use, with its mode tag, on row 5 of the VFO box, when the box
// shows that VFO there; its texts follow (VfoAText/VfoBText and their mode tags).
void EchoIntoVfoBox(Panel& p);

}  // namespace cat940
