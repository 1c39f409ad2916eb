#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/assets/AssetFile.h"

namespace engine {
namespace {

uint64_t LittleEndian(const unsigned char* bytes, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

bool ReadBytes(std::ifstream& in, unsigned char* into, size_t count) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
}

bool IsId(const unsigned char* bytes, std::string_view id) {
  return std::equal(id.begin(), id.end(), bytes,
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

std::optional<double> Fail(std::string& problem, std::string reason) {
  problem = std::move(reason);
  return std::nullopt;
}

// The data chunk's size over the byte rate of the format chunk before it; every chunk up to the
// samples' end must lie inside the file.
std::optional<double> WavDuration(std::ifstream& in, uint64_t fileSize, std::string& problem) {
  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), riff.size()) || !IsId(riff.data(), "RIFF") || !IsId(riff.data() + 8, "WAVE"))
    return Fail(problem, "is not a WAV sound (no RIFF/WAVE header)");
  uint64_t byteRate = 0;
  uint64_t at = riff.size();
  std::array<unsigned char, 8> chunk{};  // id, size
  while (ReadBytes(in, chunk.data(), chunk.size())) {
    at += chunk.size();
    const uint64_t size = LittleEndian(chunk.data() + 4, 4);
    if (size > fileSize - at) return Fail(problem, "is cut short: a chunk runs past the end of the file");
    if (IsId(chunk.data(), "data")) {
      if (byteRate == 0) return Fail(problem, "is damaged: it has no sound format before its samples");
      return static_cast<double>(size) / static_cast<double>(byteRate);
    }
    uint64_t skip = size + (size & 1);  // chunks are padded to an even size
    if (IsId(chunk.data(), "fmt ")) {
      std::array<unsigned char, 12> format{};  // format tag, channels, sample rate, byte rate
      if (size < format.size() || !ReadBytes(in, format.data(), format.size()))
        return Fail(problem, "is damaged: its sound format is too short");
      const uint64_t tag = LittleEndian(format.data(), 2), channels = LittleEndian(format.data() + 2, 2);
      byteRate = LittleEndian(format.data() + 8, 4);
      if ((tag != 1 && tag != 3 && tag != 0xFFFE) || channels == 0 || byteRate == 0)
        return Fail(problem, "is damaged: its sound format is not one that plays");
      skip -= format.size();
    }
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
    at += skip;
  }
  return Fail(problem, "is cut short: it ends before its samples");
}

// The granule position (samples) of the last page over the sample rate of the identification
// header, which the first page carries. The last page must end the file and the stream.
std::optional<double> OggDuration(std::ifstream& in, uint64_t fileSize, std::string& problem) {
  std::array<unsigned char, 58> first{};  // a page header of one segment, then the 30-byte packet
  if (!ReadBytes(in, first.data(), first.size()) || !IsId(first.data(), "OggS") || first[28] != 1 ||
      !IsId(first.data() + 29, "vorbis"))
    return Fail(problem, "is not an Ogg Vorbis sound");
  const uint64_t rate = LittleEndian(first.data() + 40, 4);
  if (rate == 0) return Fail(problem, "is damaged: its sample rate is 0");
  // The last page begins within its largest possible size of the end.
  constexpr uint64_t kTail = 65307;
  const uint64_t from = fileSize > kTail ? fileSize - kTail : 0;
  in.seekg(static_cast<std::streamoff>(from));
  std::vector<unsigned char> tail(fileSize - from);
  if (!ReadBytes(in, tail.data(), tail.size())) return Fail(problem, "cannot be read");
  constexpr size_t kHeader = 27;
  for (size_t at = tail.size() >= kHeader ? tail.size() - kHeader : 0;; --at) {
    // Only a page that reaches the file's end exactly is its last; "OggS" may occur inside a page.
    if (tail.size() - at >= kHeader && IsId(tail.data() + at, "OggS") && tail[at + 4] == 0 &&
        tail.size() - at >= kHeader + tail[at + 26]) {
      size_t length = kHeader + tail[at + 26];
      for (size_t i = 0; i < tail[at + 26]; ++i) length += tail[at + kHeader + i];
      if (at + length == tail.size()) {
        if ((tail[at + 5] & 0x04) == 0) return Fail(problem, "is cut short: its last page does not end the stream");
        return static_cast<double>(LittleEndian(tail.data() + at + 6, 8)) / static_cast<double>(rate);
      }
    }
    if (at == 0) return Fail(problem, "is cut short: its last page runs past the end of the file");
  }
}

}  // namespace

std::optional<double> SoundFile::Duration(const std::filesystem::path& file, std::string& problem) {
  if (std::string wrong = AssetFile::Problem(file); !wrong.empty()) return Fail(problem, std::move(wrong));
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return Fail(problem, "cannot be opened");
  if (size == 0) return Fail(problem, "is empty");
  return file.extension() == ".ogg" ? OggDuration(in, size, problem) : WavDuration(in, size, problem);
}

}  // namespace engine
