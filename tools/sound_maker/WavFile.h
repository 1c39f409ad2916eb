#pragma once
#include <filesystem>
#include <vector>

namespace sound_maker {

// Writes samples (-1..1) as a 16-bit mono PCM WAVE file at the synth's sample rate. False when the
// file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace sound_maker
