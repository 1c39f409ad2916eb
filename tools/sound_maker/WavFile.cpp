/*
 * Builds a whole WAVE file in memory, header first and then each sample as two bytes, and writes
 * it in one go. The sizes in the header follow from the sample count, so they are known before any
 * sample is converted.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "Synth.h"

namespace sound_maker {
namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  constexpr uint32_t kBytesPerSample = 2;
  const auto dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  // 36 is the rest of the header: 4 for WAVE, 24 for the format chunk and 8 for the head of the
  // data chunk.
  PutLittleEndian(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);  // format chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * kBytesPerSample, 4);
  PutLittleEndian(out, kBytesPerSample, 2);
  PutLittleEndian(out, 16, 2);
  out += "data";
  PutLittleEndian(out, dataSize, 4);
  for (float s : samples) {
    // Clamping first keeps the rounded value within 16 bits: 1.2 becomes 32767.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  std::ofstream stream(file, std::ios::binary);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream);
}

}  // namespace sound_maker
