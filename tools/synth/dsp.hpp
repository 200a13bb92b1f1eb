// Small signal-processing parts shared by the voices, the effects and the
// music: a seeded noise source, oscillators, filters, chorus, reverb and the
// level tools that finish a sound. Everything is deterministic: the same
// build always writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio.hpp"

namespace synth {

inline constexpr double kPi = 3.14159265358979323846;

double dbToGain(double db);

// xorshift64*; every sound seeds its own so that editing one leaves the
// others byte-identical.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  double unit();        // [0, 1)
  double signedUnit();  // [-1, 1)

 private:
  uint64_t state_;
};

// Sine by recursion: exact, and far cheaper than std::sin per sample.
class Sine {
 public:
  explicit Sine(double hz, double phase = 0.0);
  double next();

 private:
  double coeff_, y1_, y2_;
};

// Band-limited sawtooth (polyBLEP), so pad chords do not alias.
class Saw {
 public:
  Saw(double hz, double phase) : step_(hz / kRate), phase_(phase) {}
  double next();

 private:
  double step_, phase_;
};

// Fixed two-pole filter (RBJ cookbook shapes).
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.7071);
  static Biquad highpass(double hz, double q = 0.7071);
  static Biquad bandpass(double hz, double q);
  float process(float x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0.0, z2_ = 0.0;
};

// State-variable low-pass whose cutoff may move while it runs (pad swells).
class SweepLowpass {
 public:
  explicit SweepLowpass(double q) : k_(1.0 / q) {}
  void setCutoff(double hz);
  float process(float x);

 private:
  double k_;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One chorus tap: a short delay swept by an LFO value the caller supplies,
// so the music can keep the sweep in step with its loop.
class Chorus {
 public:
  Chorus(double delayMs, double depthMs);
  float process(float x, double lfo);  // lfo in [-1, 1]; returns the wet tap

 private:
  std::vector<float> line_;
  std::size_t write_ = 0;
  double delay_, depth_;
};

// Stereo Schroeder-Moorer room (eight damped combs, four allpasses a side).
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  void process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  float side(float in, std::vector<Comb>& combs, std::vector<Allpass>& passes);
  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> passesL_, passesR_;
  float feedback_, damping_;
};

// Adds `src` into `dst` from sample `at`, growing `dst` if needed.
void mixInto(Mono& dst, const Mono& src, std::size_t at, float gain);
float peakOf(const Mono& s);
void scale(Mono& s, float gain);
// Raised-cosine ramps at the ends, so no sound starts or stops on a step.
void fadeIn(Mono& s, double seconds);
void fadeOut(Mono& s, double seconds);
// Transparent below `knee`, then bends smoothly towards 1: peaks round off
// instead of clipping.
float softLimit(float x, float knee);
// Loudest short-window RMS, a fair stand-in for how loud a short effect feels.
float loudestRms(const Mono& s, double windowS);

}  // namespace synth
