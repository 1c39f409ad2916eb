#pragma once
#include <filesystem>
#include <vector>

namespace sound_maker {

// Writes samples (-1..1) as a mono Ogg Vorbis file at the synth's sample rate, at a quality where
// the soft music loses nothing audible (a tenth of its WAV size). False when it cannot be written.
bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace sound_maker
