// Writes every sound of the game, 22050 Hz mono: the effects as WAV files (16-bit; short, so they
// start without decoding), the music as Ogg Vorbis (a tenth of the size).
// Usage: tavro_sound_maker [SOUNDS_FOLDER]   (default: assets/Sounds of the source tree)
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "Music.h"
#include "OggFile.h"
#include "Sounds.h"
#include "WavFile.h"

int main(int argc, char** argv) {
  using namespace sound_maker;
  if (argc > 2) {
    std::cerr << "usage: tavro_sound_maker [SOUNDS_FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : TAVRO_SOUNDS_DIR;
  struct Output {
    NamedSound sound;
    bool ogg;
  };
  std::vector<Output> outputs;
  for (NamedSound& effect : MakeEffects()) outputs.push_back({std::move(effect), false});
  for (NamedSound& track : MakeMusic()) outputs.push_back({std::move(track), true});
  for (const auto& [sound, ogg] : outputs) {
    const std::filesystem::path file = folder / (sound.name + (ogg ? ".ogg" : ".wav"));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!error) std::filesystem::remove(folder / (sound.name + (ogg ? ".wav" : ".ogg")), error);
    if (error || !(ogg ? WriteOgg(file, sound.track.Samples()) : WriteWav(file, sound.track.Samples()))) {
      std::cerr << "cannot write " << file.string() << "\n";
      return EXIT_FAILURE;
    }
    std::cout << file.string() << " (" << sound.track.Seconds() << " s)\n";
  }
  return EXIT_SUCCESS;
}
