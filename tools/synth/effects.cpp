#include "effects.hpp"

#include <algorithm>

#include "dsp.hpp"
#include "voices.hpp"

namespace synth {
namespace {

// Every effect is brought to the same short-term loudness, then trimmed by
// its own amount; the cap keeps the sharpest transients off full scale.
constexpr double kLoudnessDb = -17.0;
constexpr double kPeakCapDb = -3.0;

Sound finish(Mono s, double lengthS, double trimDb) {
  s.resize(samplesFor(lengthS), 0.0f);
  fadeOut(s, std::min(0.03, lengthS / 3.0));
  const double loud = loudestRms(s, 0.03);
  const double peak = peakOf(s);
  if (loud <= 0.0 || peak <= 0.0) return Sound{{s}};
  const double gain = std::min(dbToGain(kLoudnessDb + trimDb) / loud, dbToGain(kPeakCapDb) / peak);
  scale(s, static_cast<float>(gain));
  return Sound{{s}};
}

// The strongest modes of each object: pitch, level and ring time.
constexpr Mode kFingerOnWood[] = {
    {1400, 1.0, 0.010}, {2350, 0.45, 0.006}, {3700, 0.25, 0.004}, {620, 0.35, 0.014}};
constexpr Mode kPanelShutting[] = {
    {520, 1.0, 0.022}, {930, 0.5, 0.014}, {1480, 0.25, 0.008}, {230, 0.45, 0.030}};
constexpr Mode kLatchSnap[] = {{180, 0.6, 0.030}, {1250, 0.5, 0.012}, {3100, 0.5, 0.006}, {5200, 0.3, 0.004}};
// Brass plate ring: inharmonic, the upper modes dying first.
constexpr Mode kLatchRing[] = {
    {2093, 0.35, 0.12}, {3315, 0.22, 0.09}, {4870, 0.14, 0.06}, {6640, 0.08, 0.04}};
constexpr Mode kLatchSettle[] = {{1800, 0.3, 0.006}, {3600, 0.2, 0.004}};
constexpr Mode kPawlTooth[] = {{3200, 1.0, 0.006}, {5100, 0.6, 0.004}, {7600, 0.3, 0.003}, {800, 0.4, 0.012}};

Mono bandNoise(double lengthS, double hz, double q, bool rising, Rng& rng) {
  Biquad band = Biquad::bandpass(hz, q);
  Mono out(samplesFor(lengthS));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(out.size());
    const double env = rising ? t * t : 1.0 - t;
    out[i] = band.process(static_cast<float>(rng.signedUnit() * env));
  }
  fadeIn(out, 0.002);
  return out;
}

// A glassy chime note: fundamental doubled a few hertz apart so it beats
// (the shimmer), plus bright partials.
Mono chimeNote(double hz, double decayS, Rng& rng) {
  const Mode modes[] = {{hz, 0.6, decayS},
                        {hz + 3.5, 0.45, decayS},
                        {hz * 2.0, 0.3, decayS * 0.6},
                        {hz * 3.0, 0.12, decayS * 0.4},
                        {hz * 4.16, 0.08, decayS * 0.25}};
  return struck({modes, 0.8, 0.15, hz * 2.0, decayS * 6.0}, rng);
}

}  // namespace

Sound clickTap() {
  Rng rng(101);
  Mono s = struck({kFingerOnWood, 1.2, 0.25, 3000, 0.06}, rng);
  Biquad soften = Biquad::lowpass(6000);
  for (float& x : s) x = soften.process(x);
  return finish(s, 0.06, 0.0);
}

Sound closeThock() {
  Rng rng(102);
  Mono s = struck({kPanelShutting, 3.0, 0.15, 1200, 0.09}, rng);
  Biquad soften = Biquad::lowpass(3500);
  for (float& x : s) x = soften.process(x);
  return finish(s, 0.09, -2.0);
}

Sound latchFix() {
  Rng rng(103);
  constexpr double kSnapAt = 0.025;
  Mono s = bandNoise(kSnapAt, 2500, 1.5, true, rng);
  scale(s, 0.15f);
  mixInto(s, struck({kLatchSnap, 0.6, 0.5, 4000, 0.08}, rng), samplesFor(kSnapAt), 1.0f);
  mixInto(s, struck({kLatchRing, 0.4, 0.0, 0, 0.27}, rng), samplesFor(kSnapAt), 1.0f);
  mixInto(s, struck({kLatchSettle, 0.5, 0.1, 3000, 0.03}, rng), samplesFor(0.07), 0.35f);
  return finish(s, 0.30, 0.0);
}

Sound dialNotch() {
  Rng rng(104);
  constexpr double kDropAt = 0.008;
  // The pawl rides up the tooth, drops, and bounces once.
  Mono s = bandNoise(kDropAt, 5000, 2.0, true, rng);
  scale(s, 0.08f);
  mixInto(s, struck({kPawlTooth, 0.3, 0.3, 6000, 0.05}, rng), samplesFor(kDropAt), 1.0f);
  mixInto(s, struck({kPawlTooth, 0.3, 0.2, 6000, 0.04}, rng), samplesFor(0.030), 0.3f);
  return finish(s, 0.08, -1.0);
}

Sound pickupChime() {
  Rng rng(105);
  // A rising fifth, E6 to B6: bright without leaving the key of the music.
  Mono s = chimeNote(midiHz(88), 0.12, rng);
  mixInto(s, chimeNote(midiHz(95), 0.16, rng), samplesFor(0.085), 1.0f);
  mixInto(s, shimmer(0.33, 4000, 9000, 10, rng), samplesFor(0.09), 0.06f);
  return finish(s, 0.45, 0.0);
}

Sound solvedArpeggio() {
  Rng rng(106);
  struct Step {
    double at;
    int pitch;
    float velocity;
  };
  // Up a C major arpeggio, landing on a two-note chord.
  constexpr Step kSteps[] = {{0.00, 79, 0.7f},  {0.09, 84, 0.75f}, {0.18, 88, 0.8f},
                             {0.27, 91, 0.85f}, {0.40, 96, 1.0f},  {0.40, 88, 0.6f}};
  Mono dry;
  for (const Step& st : kSteps)
    mixInto(dry, musicBox(midiHz(st.pitch), st.velocity), samplesFor(st.at), 1.0f);
  mixInto(dry, electricPiano(midiHz(60), 0.5, 0.5f), 0, 0.5f);
  mixInto(dry, shimmer(0.6, 5000, 10000, 8, rng), samplesFor(0.42), 0.05f);
  dry.resize(samplesFor(1.2), 0.0f);

  // A small room around it; the tail is folded to mono with the dry note.
  Reverb room(0.5, 0.4);
  Mono s(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) {
    float l = 0.0f, r = 0.0f;
    room.process(dry[i], l, r);
    s[i] = dry[i] + 0.2f * (l + r);
  }
  fadeOut(s, 0.3);
  return finish(s, 1.2, 0.0);
}

}  // namespace synth
