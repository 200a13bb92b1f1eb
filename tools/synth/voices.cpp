/*
 * Renders single notes sample by sample into mono buffers that start at zero. The functions share
 * one pattern: size the buffer for the time the sound needs to die away, fill it from oscillators,
 * a delay line or noise, shape it with exponential decays, and fade the end so it does not click.
 * No state outlives a call except in the caller's Rng, so the order of the calls that draw from it
 * affects what later ones produce.
 */
#include "voices.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Partials above this are dropped, because anything past half the sample rate would fold back as a
// wrong, lower pitch.
constexpr double kNyquistGuard = 0.45 * kRate;

struct Partial {
  double ratio;
  double gain;
  double decay;  // relative to the fundamental's decay
};

// A tine's overtones are inharmonic and short-lived; they give the "ting".
constexpr Partial kTine[] = {
    {1.0, 1.0, 1.0},    {2.0, 0.14, 0.45}, {3.0, 0.05, 0.3},
    {5.98, 0.16, 0.12}, {9.2, 0.06, 0.06}, {13.6, 0.025, 0.035},
};

}  // namespace

// Note 69 gives 440 Hz and each 12 notes double it, so 57 gives 220. Fractional notes land between
// semitones.
double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The fundamental falls to 1/e in tau: 0.55 s at 880 Hz, about 0.96 s at 220 Hz. The buffer holds
// five tau, by which time under 1% is left for the closing fade to remove.
Mono musicBox(double hz, float velocity) {
  // Lower tines are longer and ring longer.
  const double tau = 0.55 * std::pow(880.0 / hz, 0.4);
  Mono out(samplesFor(tau * 5.0), 0.0f);
  for (const Partial& p : kTine) {
    const double f = hz * p.ratio;
    if (f > kNyquistGuard) continue;
    // A soft touch excites the overtones less than the fundamental.
    double amp = p.gain * velocity * (p.ratio > 1.5 ? 0.55 + 0.45 * velocity : 1.0);
    // Per-sample factor that reaches 1/e after tau * p.decay seconds. The 5.98 partial at 880 Hz
    // gets 0.55 * 0.12, or 0.066 s.
    const double fall = std::exp(-1.0 / (tau * p.decay * kRate));
    Sine osc(f);
    for (float& s : out) {
      s += static_cast<float>(osc.next() * amp);
      amp *= fall;
    }
  }
  fadeIn(out, 0.0015);
  fadeOut(out, 0.05);
  return out;
}

Mono electricPiano(double hz, double holdS, float velocity) {
  const double decay = 1.8 * std::sqrt(261.6 / hz);
  const double release = 0.15;
  const bool ping = 4.0 * hz < kNyquistGuard;
  Mono out(samplesFor(holdS + 6.0 * release), 0.0f);
  const double w = 2.0 * kPi * hz / kRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The modulation depth sets the brightness. At velocity 1 it falls from 1.67 towards 0.12,
    // while the modulator runs at the note's own frequency, which keeps the overtones harmonic.
    const double index = (0.15 + 1.4 * velocity) * std::exp(-t / 0.3) + 0.12;
    const double phase = w * static_cast<double>(i);
    double y = std::sin(phase + index * std::sin(phase));
    if (ping) y += 0.12 * velocity * std::sin(4.0 * phase) * std::exp(-t / 0.05);
    double env = std::exp(-t / decay);
    // This factor is 1 at holdS, so the release joins the running decay without a jump.
    if (t > holdS) env *= std::exp(-(t - holdS) / release);
    out[i] = static_cast<float>(y * env * velocity);
  }
  fadeIn(out, 0.003);
  fadeOut(out, 0.02);
  return out;
}

Mono warmPad(double hz, double holdS, Rng& rng) {
  // Seven cents is a ratio of about 1.004, so at 220 Hz the outer saws beat against the middle one
  // roughly 0.9 times a second.
  constexpr double kDetuneCents[] = {-7.0, 0.0, 7.0};
  constexpr double kAttack = 0.8, kRelease = 0.5;
  Mono out(samplesFor(holdS + 5.0 * kRelease), 0.0f);
  for (double cents : kDetuneCents) {
    Saw saw(hz * std::pow(2.0, cents / 1200.0), rng.unit());
    for (float& s : out) s += static_cast<float>(saw.next() / 3.0);
  }
  // The cutoff moves between 500 Hz at silence and 1600 Hz at full swell. It is refreshed every 32
  // samples, starting at sample 0, before any audio passes through.
  SweepLowpass filter(0.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = t < kAttack ? 0.5 - 0.5 * std::cos(kPi * t / kAttack) : 1.0;
    // Multiplying rather than replacing lets a note shorter than the attack release from whatever
    // level it has reached.
    if (t > holdS) env *= std::exp(-(t - holdS) / kRelease);
    // The filter follows the swell: the chord blooms, then darkens as it goes.
    if (i % 32 == 0) filter.setCutoff(500.0 + 1100.0 * env);
    out[i] = filter.process(out[i]) * static_cast<float>(env);
  }
  fadeOut(out, 0.05);
  return out;
}

Mono pluckedBass(double hz, double holdS, Rng& rng) {
  constexpr double kRing = 1.2, kDamp = 0.08;
  // The two-point average in the loop delays by half a sample; take it off.
  const double period = kRate / hz - 0.5;
  // The line is longer than the period, so both interpolated slots lie behind the write position.
  // A period of 400.3 gives 404 slots.
  std::vector<float> line(static_cast<std::size_t>(period) + 4, 0.0f);
  // Excite with dark noise: a thumb rather than a pick.
  float smooth = 0.0f, darker = 0.0f, mean = 0.0f;
  for (float& s : line) {
    smooth += 0.15f * (static_cast<float>(rng.signedUnit()) - smooth);
    darker += 0.15f * (smooth - darker);
    s = darker;
    mean += darker;
  }
  mean /= static_cast<float>(line.size());
  // The averaging in the loop does not damp a constant offset, so it is removed before the string
  // starts.
  for (float& s : line) s = (s - mean) * 4.0f;

  // The string makes hz trips a second, so the loss per trip adds up to 1/e after kRing seconds:
  // 60 trips at 50 Hz. Higher overtones die sooner through the averaging.
  const double loss = std::exp(-1.0 / (hz * kRing));
  Mono out(samplesFor(holdS + 5.0 * kDamp), 0.0f);
  Sine body(hz);
  std::size_t write = 0;
  float last = 0.0f;
  const auto size = static_cast<double>(line.size());
  double bodyAmp = 0.35;
  Biquad warm = Biquad::lowpass(1400);
  const double bodyFall = std::exp(-1.0 / (1.0 * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Reads one period behind the write position, between two slots, so the pitch is not rounded
    // to whole samples. With write 0, period 400.3 and size 404, pos is 3.7.
    double pos = static_cast<double>(write) - period;
    while (pos < 0.0) pos += size;
    const auto i0 = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i0);
    const std::size_t i1 = (i0 + 1) % line.size();
    const auto s = static_cast<float>(line[i0] * (1.0 - frac) + line[i1] * frac);
    line[write] = static_cast<float>(loss * 0.5 * (s + last));
    last = s;
    write = (write + 1) % line.size();

    const double t = static_cast<double>(i) / kRate;
    double env = t > holdS ? std::exp(-(t - holdS) / kDamp) : 1.0;
    out[i] = warm.process(static_cast<float>((s + body.next() * bodyAmp) * env));
    bodyAmp *= bodyFall;
  }
  fadeIn(out, 0.004);
  fadeOut(out, 0.02);
  return out;
}

Mono struck(const Strike& strike, Rng& rng) {
  Mono out(samplesFor(strike.lengthS), 0.0f);
  for (const Mode& m : strike.modes) {
    if (m.hz > kNyquistGuard) continue;
    double amp = m.gain;
    const double fall = std::exp(-1.0 / (m.decayS * kRate));
    Sine osc(m.hz);
    for (float& s : out) {
      s += static_cast<float>(osc.next() * amp);
      amp *= fall;
    }
  }
  // The mallet's contact time sets how fast the modes come up.
  fadeIn(out, strike.malletMs / 1000.0);
  // The rasp is added after the fade-in, so only its own window shapes it. That window rises from
  // zero and returns close to it over twice the contact time.
  if (strike.noise > 0.0) {
    Biquad band = Biquad::bandpass(strike.noiseHz, 1.2);
    const std::size_t n = std::min(out.size(), samplesFor(2.0 * strike.malletMs / 1000.0));
    for (std::size_t i = 0; i < n; ++i) {
      const double window = std::sin(kPi * static_cast<double>(i) / static_cast<double>(n));
      out[i] += static_cast<float>(strike.noise * window * window) *
                band.process(static_cast<float>(rng.signedUnit()));
    }
  }
  fadeOut(out, std::min(0.005, strike.lengthS / 4.0));
  return out;
}

Mono shimmer(double lengthS, double lowHz, double highHz, int count, Rng& rng) {
  Mono out(samplesFor(lengthS), 0.0f);
  for (int k = 0; k < count; ++k) {
    // Blips crowd the start and thin out, like light catching and fading.
    const double at = lengthS * 0.7 * std::pow(rng.unit(), 1.5);
    // Interpolates by ratio, giving every octave an equal chance: a draw of 0.5 between 2000 and
    // 8000 Hz gives 4000.
    const double hz = lowHz * std::pow(highHz / lowHz, rng.unit());
    const double decay = 0.03 + 0.03 * rng.unit();
    Mono blip(samplesFor(std::min(decay * 5.0, lengthS - at)), 0.0f);
    if (blip.empty()) continue;
    Sine osc(hz);
    // Loudness follows the drawing order, not the position in time; the blip with k = 4 has half
    // the level of the first.
    double amp = 1.0 / (1.0 + 0.25 * k);
    const double fall = std::exp(-1.0 / (decay * kRate));
    for (float& s : blip) {
      s = static_cast<float>(osc.next() * amp);
      amp *= fall;
    }
    fadeIn(blip, 0.001);
    fadeOut(blip, 0.004);
    mixInto(out, blip, samplesFor(at), 1.0f);
  }
  out.resize(samplesFor(lengthS));
  return out;
}

}  // namespace synth
