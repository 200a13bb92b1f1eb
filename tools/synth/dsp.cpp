/*
 * Generates, filters and levels samples. The oscillators, filters, chorus and reverb advance one
 * sample per call and keep their history in members, so callers must feed samples in time order
 * and give separate signals separate objects. The buffer functions at the end work on whole Mono
 * buffers, either changing them in place or measuring them so a caller can work out a gain.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

double dbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

double Rng::unit() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The top 53 bits fill a double's mantissa exactly, so the result stays below 1.
  return static_cast<double>((state_ * 0x2545f4914f6cdd1dull) >> 11) * 0x1.0p-53;
}

double Rng::signedUnit() {
  return unit() * 2.0 - 1.0;
}

Sine::Sine(double hz, double phase) {
  const double w = 2.0 * kPi * hz / kRate;
  coeff_ = 2.0 * std::cos(w);
  // Seeds the two samples before the start, so the first next() returns sin(phase).
  y1_ = std::sin(phase - w);
  y2_ = std::sin(phase - 2.0 * w);
}

double Sine::next() {
  const double y = coeff_ * y1_ - y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Smooths the jump from 1 to -1 over one step on either side of the wrap. At 441 Hz the step is
// 0.01: phase 0 gives 0 instead of -1, and phase 0.995 gives 0.74 instead of 0.99.
double Saw::next() {
  const double t = phase_;
  double y = 2.0 * t - 1.0;
  if (t < step_) {
    const double u = t / step_;
    y -= u + u - u * u - 1.0;
  } else if (t > 1.0 - step_) {
    const double u = (t - 1.0) / step_;
    y -= u * u + u + u + 1.0;
  }
  phase_ += step_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return y;
}

// Dividing by a0 here saves process() a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
  // Two delay values suffice because z1_ takes the old z2_ before that is overwritten; keep this
  // order.
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

// Must run before the first process(): with the coefficients still zero the output is silence. The
// filter memory is left alone, so the cutoff can move mid-note. The cap at 19845 Hz keeps tan()
// away from its pole at half the sample rate.
void SweepLowpass::setCutoff(double hz) {
  const double g = std::tan(kPi * std::min(hz, 0.45 * kRate) / kRate);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float SweepLowpass::process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return static_cast<float>(v2);
}

// The line holds the longest sweep plus four spare samples, so the interpolated read stays behind
// the write position.
Chorus::Chorus(double delayMs, double depthMs)
    : line_(samplesFor((delayMs + depthMs) / 1000.0) + 4),
      delay_(delayMs * kRate / 1000.0),
      depth_(depthMs * kRate / 1000.0) {}

float Chorus::process(float x, double lfo) {
  line_[write_] = x;
  const double back = delay_ + depth_ * lfo;
  double pos = static_cast<double>(write_) - back;
  const auto size = static_cast<double>(line_.size());
  while (pos < 0.0) pos += size;
  // The delay is rarely a whole number of samples, so the output blends the two neighbours; the
  // second may wrap to index 0.
  const auto i0 = static_cast<std::size_t>(pos);
  const std::size_t i1 = (i0 + 1) % line_.size();
  const double frac = pos - static_cast<double>(i0);
  write_ = (write_ + 1) % line_.size();
  return static_cast<float>(line_[i0] * (1.0 - frac) + line_[i1] * frac);
}

namespace {
// Delay lengths (samples at 44.1 kHz) chosen mutually prime-ish so the
// echoes never line up into a pitch; the right side is offset for width.
constexpr std::size_t kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpassLengths[] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kReverbInput = 0.015f;
}  // namespace

// Room size 0.5 gives a feedback of 0.84; at 1 it is 0.98, still below 1, so echoes die away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damping_(static_cast<float>(damping)) {
  for (std::size_t len : kCombLengths) {
    combsL_.push_back({std::vector<float>(len, 0.0f)});
    combsR_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
  for (std::size_t len : kAllpassLengths) {
    passesL_.push_back({std::vector<float>(len, 0.0f)});
    passesR_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
}

float Reverb::side(float in, std::vector<Comb>& combs, std::vector<Allpass>& passes) {
  float out = 0.0f;
  for (Comb& c : combs) {
    const float y = c.line[c.pos];
    // A one-pole low-pass inside the feedback loop makes the highs fade faster than the lows.
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    c.pos = (c.pos + 1) % c.line.size();
    out += y;
  }
  for (Allpass& a : passes) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = out + buffered * 0.5f;
    a.pos = (a.pos + 1) % a.line.size();
    // Uses the value read before the overwrite, so echoes thicken without strongly colouring the
    // tone.
    out = buffered - out;
  }
  return out;
}

void Reverb::process(float in, float& outLeft, float& outRight) {
  const float x = in * kReverbInput;
  outLeft = side(x, combsL_, passesL_);
  outRight = side(x, combsR_, passesR_);
}

void mixInto(Mono& dst, const Mono& src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

float peakOf(const Mono& s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

void scale(Mono& s, float gain) {
  for (float& x : s) x *= gain;
}

void fadeIn(Mono& s, double seconds) {
  const std::size_t n = std::min(s.size(), samplesFor(seconds));
  for (std::size_t i = 0; i < n; ++i)
    s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
}

void fadeOut(Mono& s, double seconds) {
  const std::size_t n = std::min(s.size(), samplesFor(seconds));
  const std::size_t start = s.size() - n;
  // Counting from i + 1 brings the last sample to zero. An empty fade skips the loop, and with it
  // the division by n.
  for (std::size_t i = 0; i < n; ++i)
    s[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * static_cast<double>(i + 1) / n));
}

float softLimit(float x, float knee) {
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float room = 1.0f - knee;
  // The slope is 1 at the knee, so the curve joins without a corner. With knee 0.75, an input of
  // 1.12 gives about 0.975. The knee must be below 1, or room is zero.
  const float bent = knee + room * std::tanh((a - knee) / room);
  return x < 0.0f ? -bent : bent;
}

float loudestRms(const Mono& s, double windowS) {
  const std::size_t w = std::max<std::size_t>(1, samplesFor(windowS));
  double sum = 0.0, best = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    // Drops the sample leaving the window, so the cost doesn't grow with window length. A sound
    // shorter than the window is still divided by the full window, and so reads quieter.
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(best / static_cast<double>(w)));
}

}  // namespace synth
