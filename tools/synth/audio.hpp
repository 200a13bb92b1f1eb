// Sample buffers passed between the synth's voices, effects, music and file
// writer. Samples are floats in [-1, 1] at one fixed rate.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

using Mono = std::vector<float>;

// A finished sound: one buffer per channel, all the same length.
struct Sound {
  std::vector<Mono> channels;
};

inline std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(seconds * kRate + 0.5);
}

}  // namespace synth
