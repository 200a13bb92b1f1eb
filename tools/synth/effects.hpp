// The game's short effects, each a mono sound matched in loudness to the
// others so that no tap jumps out over the music.
#pragma once

#include "audio.hpp"

namespace synth {

Sound clickTap();        // arrows and inventory taps: a soft wooden click
Sound closeThock();      // a panel closing: lower, softer than the click
Sound latchFix();        // an item fitting its place: snap and a short ring
Sound dialNotch();       // a dial turning one notch: a tiny ratchet tick
Sound pickupChime();     // an item or coin taken: rising two-note chime
Sound solvedArpeggio();  // a clue filed: happy music-box arpeggio

}  // namespace synth
