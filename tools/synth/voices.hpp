// The instruments: one function per timbre. Each renders one dry mono note
// from its onset until it has died away; the caller places, pans and mixes
// it. Velocity runs from 0 (barely touched) to 1 (struck hard).
#pragma once

#include <span>

#include "audio.hpp"
#include "dsp.hpp"

namespace synth {

double midiHz(double note);

// Comb-tine music box / celesta: a pure fundamental with quick metallic
// overtones at the strike. It rings on by itself, like a plucked tine.
Mono musicBox(double hz, float velocity);

// Soft tine electric piano (two-operator FM): bright when struck, mellowing
// to almost a sine while held, damped on release.
Mono electricPiano(double hz, double holdS, float velocity);

// Warm pad: three detuned saws through a low-pass that opens as the note
// swells in, with a long release so chords melt into each other.
Mono warmPad(double hz, double holdS, Rng& rng);

// Plucked bass string (Karplus-Strong) with a sine under it for warmth on
// small speakers.
Mono pluckedBass(double hz, double holdS, Rng& rng);

// One resonant mode of a struck object: wood, a latch, a chime.
struct Mode {
  double hz;
  double gain;
  double decayS;  // time for the mode to fall to 1/e
};

struct Strike {
  std::span<const Mode> modes;
  double malletMs;  // contact time: longer is softer
  double noise;     // level of the contact rasp
  double noiseHz;   // centre of the rasp's band
  double lengthS;
};

// A struck object built from its modes (modal synthesis).
Mono struck(const Strike& strike, Rng& rng);

// Scattered tiny high blips, the glitter over a chime.
Mono shimmer(double lengthS, double lowHz, double highHz, int count, Rng& rng);

}  // namespace synth
