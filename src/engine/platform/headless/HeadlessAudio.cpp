#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

uint32_t LittleEndian(const unsigned char* bytes, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return value;
}

bool ReadBytes(std::ifstream& in, unsigned char* into, size_t count) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
}

bool IsId(const unsigned char* bytes, std::string_view id) {
  return std::equal(id.begin(), id.end(), bytes,
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// The playing time of a RIFF/WAVE file from its header: the data chunk's size over the byte rate of
// its format chunk. 0 when the file is missing or is not such a file.
double WavDuration(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), riff.size()) || !IsId(riff.data(), "RIFF") || !IsId(riff.data() + 8, "WAVE"))
    return 0;
  uint32_t byteRate = 0;
  std::array<unsigned char, 8> chunk{};  // id, size
  while (ReadBytes(in, chunk.data(), chunk.size())) {
    const uint32_t size = LittleEndian(chunk.data() + 4, 4);
    if (IsId(chunk.data(), "data")) return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
    uint32_t skip = size + (size & 1);  // chunks are padded to an even size
    if (IsId(chunk.data(), "fmt ")) {
      std::array<unsigned char, 12> format{};  // format tag, channels, sample rate, byte rate
      if (size < format.size() || !ReadBytes(in, format.data(), format.size())) return 0;
      byteRate = LittleEndian(format.data() + 8, 4);
      skip -= static_cast<uint32_t>(format.size());
    }
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
  }
  return 0;
}

uint64_t LittleEndian64(const unsigned char* bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

// The playing time of an Ogg Vorbis file: the granule position (samples) of its last page over the
// sample rate of its identification header, which the first page carries. 0 when it is not such a
// file.
double OggDuration(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 58> first{};  // a page header of one segment, then the 30-byte packet
  if (!ReadBytes(in, first.data(), first.size()) || !IsId(first.data(), "OggS") || first[28] != 1 ||
      !IsId(first.data() + 29, "vorbis"))
    return 0;
  const uint32_t rate = LittleEndian(first.data() + 40, 4);
  // The last page begins within its largest possible size of the end.
  constexpr std::streamoff kTail = 65307;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - kTail);
  in.seekg(from);
  std::vector<unsigned char> tail(static_cast<size_t>(size - from));
  if (rate == 0 || !ReadBytes(in, tail.data(), tail.size())) return 0;
  for (size_t at = tail.size() >= 14 ? tail.size() - 14 : 0;; --at) {
    if (IsId(tail.data() + at, "OggS")) return static_cast<double>(LittleEndian64(tail.data() + at + 6)) / rate;
    if (at == 0) return 0;
  }
}

}  // namespace

AudioOutput::Voice HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop) {
  // The older half goes once twice the kept number has gathered: a bounded list at a small cost.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
  plays_.push_back({clip.name, volume, loop});
  ++playCount_;
  const Voice voice = next_++;
  const double now = Time::PreciseRealTime();
  // Finished voices are dropped as new ones come, so a long run does not keep them all.
  std::erase_if(playing_, [now](const Playing& p) { return p.endsAt <= now; });
  if (loop)
    playing_.push_back({voice, std::numeric_limits<double>::infinity()});
  else if (const double duration = DurationOf(clip.name); duration > 0)
    playing_.push_back({voice, now + duration});
  return voice;
}

void HeadlessAudio::Stop(Voice voice) {
  std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

void HeadlessAudio::SetVolume(Voice, float) {}

bool HeadlessAudio::IsPlaying(Voice voice) const {
  const double now = Time::PreciseRealTime();
  return std::any_of(playing_.begin(), playing_.end(),
                     [voice, now](const Playing& p) { return p.voice == voice && p.endsAt > now; });
}

double HeadlessAudio::DurationOf(const std::string& clip) {
  if (auto known = durations_.find(clip); known != durations_.end()) return known->second;
  // Names come from templates: only plain paths inside the sounds folder are read.
  const std::filesystem::path name(clip);
  const bool inside = !clip.empty() && name.is_relative() &&
                      std::none_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
  double duration = 0;
  if (inside) {
    const std::filesystem::path base = Paths::AssetsDir() / "Sounds" / name;
    duration = WavDuration(base.string() + ".wav");
    if (duration == 0) duration = OggDuration(base.string() + ".ogg");
  }
  durations_.emplace(clip, duration);
  return duration;
}

}  // namespace engine
