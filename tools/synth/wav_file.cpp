/*
 * Builds a complete WAV image in memory from float channels, then writes it in one call. The
 * channels are checked before the file is opened, so a rejected sound leaves an existing file
 * untouched.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

// WAV is little-endian whatever the host is, so bytes are laid out by hand.
void put16(std::string& out, uint16_t v) {
  // Low byte first: 0x1234 becomes 0x34, 0x12.
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const Sound& sound, std::string& error) {
  const auto channels = static_cast<uint16_t>(sound.channels.size());
  if (channels == 0) {
    error = "no channels to write";
    return false;
  }
  const std::size_t frames = sound.channels.front().size();
  // The interleaving below reads every channel at the same index, so their lengths must match.
  for (const Mono& ch : sound.channels) {
    if (ch.size() != frames) {
      error = "channels differ in length";
      return false;
    }
  }
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);

  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
  // then the samples.
  put32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(bytes, 16);
  put16(bytes, 1);  // integer PCM
  put16(bytes, channels);
  put32(bytes, kRate);
  put32(bytes, kRate * channels * 2);
  put16(bytes, static_cast<uint16_t>(channels * 2));
  put16(bytes, 16);
  bytes += "data";
  put32(bytes, dataBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    for (const Mono& ch : sound.channels) {
      // Clamping first keeps loud peaks from wrapping round to the opposite sign: 1.5 is stored as
      // 32767.
      const float s = std::clamp(ch[i], -1.0f, 1.0f);
      put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error = "failed writing " + path.string();
    return false;
  }
  return true;
}

}  // namespace synth
