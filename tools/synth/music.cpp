#include "music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "dsp.hpp"
#include "voices.hpp"

// The piece is three eight-bar sections: the theme on the music box, a
// hopeful turn towards C major on the electric piano, and the theme again,
// doubled, with the old clock ticking under it. Everything is mixed into a
// buffer exactly one loop long; whatever rings past the end (tails, echoes)
// wraps onto the start, so playing it on repeat is seamless.
namespace synth {
namespace {

constexpr double kBpm = 90.0;
constexpr double kBeatS = 60.0 / kBpm;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerSection = 8;

// MIDI note numbers, sharps written "s".
enum : int {
  E2 = 40,
  F2 = 41,
  G2 = 43,
  A2 = 45,
  C3 = 48,
  D3 = 50,
  G3 = 55,
  Gs3 = 56,
  A3 = 57,
  B3 = 59,
  C4 = 60,
  D4 = 62,
  E4 = 64,
  F4 = 65,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  G5 = 79,
  Gs5 = 80,
  A5 = 81,
  B5 = 83,
  C6 = 84,
  D6 = 86,
  E6 = 88,
};

struct Chord {
  int bass;
  std::array<int, 3> pad;
};

constexpr Chord kAm{A2, {A3, C4, E4}};
constexpr Chord kF{F2, {A3, C4, F4}};
constexpr Chord kC{C3, {G3, C4, E4}};
constexpr Chord kG{G2, {G3, B3, D4}};
constexpr Chord kDm{D3, {A3, D4, F4}};
constexpr Chord kEm{E2, {G3, B3, E4}};
constexpr Chord kE{E2, {Gs3, B3, E4}};
constexpr Chord kEsus{E2, {A3, B3, E4}};

struct Note {
  int bar;  // within the section
  double beat;
  double beats;
  int pitch;
};

// The theme: a question (bars 1-4) and an answer that turns to E, the
// dominant, so the section leans into whatever follows.
constexpr Note kTheme[] = {
    {0, 0, 1, E5}, {0, 1, 1, A5},  {0, 2, 1, B5},    {0, 3, 1, C6}, {1, 0, 2, C6},
    {1, 2, 1, A5}, {1, 3, 1, F5},  {2, 0, 2, G5},    {2, 2, 1, E5}, {2, 3, 1, G5},
    {3, 0, 3, D5}, {4, 0, 1, E5},  {4, 1, 1, A5},    {4, 2, 1, B5}, {4, 3, 1, C6},
    {5, 0, 2, D6}, {5, 2, 1, C6},  {5, 3, 1, A5},    {6, 0, 1, F5}, {6, 1, 1, A5},
    {6, 2, 1, D6}, {6, 3, .5, C6}, {6, 3.5, .5, B5}, {7, 0, 2, B5}, {7, 2, 2, Gs5},
};

// The hopeful turn: the same rhythm climbing in sequence through the major
// chords, peaking on C before falling back to E.
constexpr Note kTurn[] = {
    {0, 0, 1.5, C6}, {0, 1.5, .5, A5}, {0, 2, 1, F5}, {0, 3, 1, A5}, {1, 0, 1.5, B5}, {1, 1.5, .5, G5},
    {1, 2, 1, D5},   {1, 3, 1, G5},    {2, 0, 1, G5}, {2, 1, 1, B5}, {2, 2, 2, E6},   {3, 0, 2, C6},
    {3, 2, 2, A5},   {4, 0, 1, F5},    {4, 1, 1, A5}, {4, 2, 2, D6}, {5, 0, 1, D6},   {5, 1, 1, C6},
    {5, 2, 1, B5},   {5, 3, 1, G5},    {6, 0, 2, E6}, {6, 2, 1, D6}, {6, 3, 1, C6},   {7, 0, 3, B5},
};

// The theme once more, reaching higher in its second half and settling on
// G sharp, which leads back to the A that opens the loop.
constexpr Note kReturn[] = {
    {0, 0, 1, E5},    {0, 1, 1, A5}, {0, 2, 1, B5}, {0, 3, 1, C6}, {1, 0, 2, C6},
    {1, 2, 1, A5},    {1, 3, 1, F5}, {2, 0, 1, G5}, {2, 1, 1, C6}, {2, 2, 1, E6},
    {2, 3, 1, D6},    {3, 0, 2, D6}, {3, 2, 1, B5}, {3, 3, 1, G5}, {4, 0, 1.5, A5},
    {4, 1.5, .5, G5}, {4, 2, 1, F5}, {4, 3, 1, A5}, {5, 0, 1, D6}, {5, 1, 1, C6},
    {5, 2, 1, A5},    {5, 3, 1, F5}, {6, 0, 2, E5}, {6, 2, 2, A5}, {7, 0, 3, Gs5},
};

// Accompaniment figures: `tone` picks a pad note (3 is the lowest an octave
// up), `shift` moves the whole figure.
struct Step {
  double beat;
  double beats;
  int tone;
};

constexpr Step kBrokenQuarters[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 1}};
constexpr Step kRipple[] = {{0.5, .5, 0}, {1, .5, 1}, {1.5, .5, 2}, {2, .5, 3},
                            {2.5, .5, 2}, {3, .5, 1}, {3.5, .5, 2}};
constexpr Step kLilt[] = {{0, 1.5, 0}, {1.5, 1, 2}, {2.5, .5, 1}, {3, 1, 3}};

// Bass figures as intervals above the chord's bass note.
constexpr Step kBassRootFifth[] = {{0, 2.75, 0}, {3, .9, 7}};
constexpr Step kBassWalking[] = {{0, 1.5, 0}, {1.5, .5, 7}, {2, 1.5, 12}, {3.5, .5, 7}};
constexpr Step kBassPulse[] = {{0, 1.75, 0}, {2, 1, 7}, {3, .9, 12}};

enum class Lead { MusicBox, ElectricPiano, Doubled };

struct Section {
  std::span<const Note> tune;
  std::array<const Chord*, kBarsPerSection> chords;
  Lead lead;
  std::span<const Step> keys;     // electric piano, pad register
  std::span<const Step> sparkle;  // music box, two octaves up
  std::span<const Step> bass;
  bool clock;
};

constexpr Section kSections[] = {
    {kTheme,
     {&kAm, &kF, &kC, &kG, &kAm, &kF, &kDm, &kE},
     Lead::MusicBox,
     kBrokenQuarters,
     {},
     kBassRootFifth,
     false},
    {kTurn,
     {&kF, &kG, &kEm, &kAm, &kDm, &kG, &kC, &kE},
     Lead::ElectricPiano,
     {},
     kRipple,
     kBassWalking,
     false},
    {kReturn, {&kAm, &kF, &kC, &kG, &kF, &kDm, &kEsus, &kE}, Lead::Doubled, kLilt, {}, kBassPulse, true},
};

constexpr int kBars = kBarsPerSection * static_cast<int>(std::size(kSections));
constexpr double kLoopS = kBars * kBeatsPerBar * kBeatS;

// Mix levels and places in the stereo field (-1 left .. 1 right).
constexpr float kLeadGain = 0.50f, kLeadPan = 0.1f;
constexpr float kKeysGain = 0.20f, kKeysPan = -0.3f;
constexpr float kSparkleGain = 0.13f, kSparklePan = 0.4f;
constexpr float kPadGain = 0.16f;
constexpr float kPadPans[] = {-0.5f, 0.0f, 0.5f};
constexpr float kBassGain = 0.42f;
constexpr float kClockGain = 0.08f, kClockPan = -0.35f;
constexpr float kReverbWet = 0.9f;

// Tick and tock of the hall clock: a small wooden case and its escapement.
constexpr Mode kTick[] = {{2600, 1.0, 0.008}, {4100, 0.5, 0.005}, {1200, 0.4, 0.012}};
constexpr Mode kTock[] = {{1900, 1.0, 0.010}, {3300, 0.4, 0.006}, {900, 0.5, 0.015}};

// A stereo bus exactly one loop long: notes running past the end wrap.
struct LoopBus {
  explicit LoopBus(std::size_t n) : left(n, 0.0f), right(n, 0.0f) {}

  void add(const Mono& note, double atS, float gain, float pan) {
    const double angle = (static_cast<double>(pan) + 1.0) * kPi / 4.0;
    const auto gl = static_cast<float>(gain * std::cos(angle));
    const auto gr = static_cast<float>(gain * std::sin(angle));
    const std::size_t n = left.size();
    std::size_t at = samplesFor(atS) % n;
    for (float s : note) {
      left[at] += s * gl;
      right[at] += s * gr;
      if (++at == n) at = 0;
    }
  }

  Mono left, right;
};

// Runs a stateful process over the loop twice and keeps the second pass, so
// its state (echoes, filter memory) at the start is what the end left behind.
template <class Process>
void settleOverLoop(std::size_t n, Process process) {
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < n; ++i) process(i, pass == 1);
}

class Arranger {
 public:
  explicit Arranger(std::size_t n) : melody(n), keys(n), bass(n), clock(n) {}

  void section(const Section& sec, int firstBar) {
    const double start = firstBar * kBeatsPerBar * kBeatS;
    for (const Note& note : sec.tune) playTune(sec.lead, note, start);
    for (int bar = 0; bar < kBarsPerSection; ++bar) {
      const Chord& chord = *sec.chords[bar];
      const double barS = start + bar * kBeatsPerBar * kBeatS;
      playPad(chord, barS);
      for (const Step& st : sec.keys) playKeys(chord, st, barS);
      for (const Step& st : sec.sparkle) playSparkle(chord, st, barS);
      for (const Step& st : sec.bass) playBass(chord, st, barS);
      if (sec.clock) playClock(barS);
    }
  }

  LoopBus melody;  // music box: tune and sparkle
  LoopBus keys;    // pads and electric piano: chorused
  LoopBus bass;
  LoopBus clock;

 private:
  // Small deterministic variations in touch so repeats do not sound pasted.
  float touch(float base) { return base * static_cast<float>(1.0 + 0.08 * rng_.signedUnit()); }

  void playTune(Lead lead, const Note& note, double sectionS) {
    const double at = sectionS + (note.bar * kBeatsPerBar + note.beat) * kBeatS;
    const float accent = note.beat == 0.0 ? 1.0f : 0.85f;
    const double hz = midiHz(note.pitch);
    const double hold = note.beats * kBeatS * 0.95;
    // The electric piano sings the tune an octave below the music box.
    switch (lead) {
      case Lead::MusicBox:
        melody.add(musicBox(hz, touch(0.9f * accent)), at, kLeadGain, kLeadPan);
        break;
      case Lead::ElectricPiano:
        keys.add(electricPiano(hz / 2.0, hold, touch(0.8f * accent)), at, kLeadGain * 1.1f, kLeadPan);
        break;
      case Lead::Doubled:
        melody.add(musicBox(hz, touch(0.9f * accent)), at, kLeadGain, kLeadPan);
        keys.add(electricPiano(hz / 2.0, hold, touch(0.55f * accent)), at, kLeadGain * 0.5f, -kLeadPan);
        break;
    }
  }

  static int toneOf(const Chord& chord, int tone) {
    return tone < 3 ? chord.pad[static_cast<std::size_t>(tone)] : chord.pad[0] + 12;
  }

  void playPad(const Chord& chord, double barS) {
    for (std::size_t k = 0; k < chord.pad.size(); ++k) {
      Mono note = warmPad(midiHz(chord.pad[k]), kBeatsPerBar * kBeatS, rng_);
      keys.add(note, barS, kPadGain, kPadPans[k]);
    }
  }

  void playKeys(const Chord& chord, const Step& st, double barS) {
    Mono note = electricPiano(midiHz(toneOf(chord, st.tone)), st.beats * kBeatS * 0.9, touch(0.45f));
    keys.add(note, barS + st.beat * kBeatS, kKeysGain, kKeysPan);
  }

  void playSparkle(const Chord& chord, const Step& st, double barS) {
    Mono note = musicBox(midiHz(toneOf(chord, st.tone) + 24), touch(0.5f));
    melody.add(note, barS + st.beat * kBeatS, kSparkleGain, kSparklePan);
  }

  void playBass(const Chord& chord, const Step& st, double barS) {
    Mono note = pluckedBass(midiHz(chord.bass + st.tone), st.beats * kBeatS, rng_);
    bass.add(note, barS + st.beat * kBeatS, touch(kBassGain), 0.0f);
  }

  void playClock(double barS) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const bool tick = beat % 2 == 0;
      const Strike strike{tick ? std::span<const Mode>(kTick) : std::span<const Mode>(kTock), 0.5, 0.2,
                          tick ? 5000.0 : 3500.0, 0.06};
      clock.add(struck(strike, rng_), barS + beat * kBeatS, kClockGain, kClockPan);
    }
  }

  Rng rng_{20240601};
};

}  // namespace

Sound moorHouseTheme() {
  const std::size_t n = samplesFor(kLoopS);
  Arranger arr(n);
  for (std::size_t s = 0; s < std::size(kSections); ++s)
    arr.section(kSections[s], static_cast<int>(s) * kBarsPerSection);

  // Chorus on the keys; the sweep makes a whole number of turns per loop.
  constexpr double kChorusTurns = 26.0;
  Chorus chorusL(12.0, 3.0), chorusR(12.0, 3.0);
  LoopBus keysWet(n);
  settleOverLoop(n, [&](std::size_t i, bool keep) {
    const double phase = 2.0 * kPi * kChorusTurns * static_cast<double>(i) / static_cast<double>(n);
    const float l = chorusL.process(arr.keys.left[i], std::sin(phase));
    const float r = chorusR.process(arr.keys.right[i], std::cos(phase));
    if (!keep) return;
    keysWet.left[i] = 0.75f * arr.keys.left[i] + 0.45f * l;
    keysWet.right[i] = 0.75f * arr.keys.right[i] + 0.45f * r;
  });

  Mono left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    left[i] = arr.melody.left[i] + keysWet.left[i] + arr.bass.left[i] + arr.clock.left[i];
    right[i] = arr.melody.right[i] + keysWet.right[i] + arr.bass.right[i] + arr.clock.right[i];
  }

  // One shared room: the melody and clock get more of it than the bass.
  Reverb room(0.65, 0.35);
  Mono wetL(n), wetR(n);
  settleOverLoop(n, [&](std::size_t i, bool keep) {
    const float send =
        0.35f * (arr.melody.left[i] + arr.melody.right[i]) + 0.25f * (keysWet.left[i] + keysWet.right[i]) +
        0.05f * (arr.bass.left[i] + arr.bass.right[i]) + 0.3f * (arr.clock.left[i] + arr.clock.right[i]);
    float l = 0.0f, r = 0.0f;
    room.process(send, l, r);
    if (keep) {
      wetL[i] = l;
      wetR[i] = r;
    }
  });

  // Gentle master: take off the fizz and any rumble, round the peaks off,
  // and settle the level a little below full scale.
  Biquad lowL = Biquad::lowpass(9000), lowR = Biquad::lowpass(9000);
  Biquad highL = Biquad::highpass(30), highR = Biquad::highpass(30);
  settleOverLoop(n, [&](std::size_t i, bool keep) {
    const float l = highL.process(lowL.process(left[i] + kReverbWet * wetL[i]));
    const float r = highR.process(lowR.process(right[i] + kReverbWet * wetR[i]));
    if (!keep) return;
    left[i] = l;
    right[i] = r;
  });
  const float peak = std::max(peakOf(left), peakOf(right));
  if (peak > 0.0f) {
    const float drive = 1.12f / peak;
    for (std::size_t i = 0; i < n; ++i) {
      left[i] = softLimit(left[i] * drive, 0.75f);
      right[i] = softLimit(right[i] * drive, 0.75f);
    }
    const float level = static_cast<float>(dbToGain(-3.0)) / std::max(peakOf(left), peakOf(right));
    scale(left, level);
    scale(right, level);
  }
  return Sound{{left, right}};
}

}  // namespace synth
