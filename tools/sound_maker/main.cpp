// Writes every sound of the game as a WAV file (22050 Hz, mono, 16-bit).
// Usage: tavro_sound_maker [SOUNDS_FOLDER]   (default: assets/Sounds of the source tree)
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "Music.h"
#include "Sounds.h"
#include "WavFile.h"

int main(int argc, char** argv) {
  using namespace sound_maker;
  if (argc > 2) {
    std::cerr << "usage: tavro_sound_maker [SOUNDS_FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : TAVRO_SOUNDS_DIR;
  std::vector<NamedSound> sounds = MakeEffects();
  for (NamedSound& track : MakeMusic()) sounds.push_back(std::move(track));
  for (const NamedSound& sound : sounds) {
    const std::filesystem::path file = folder / (sound.name + ".wav");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !WriteWav(file, sound.track.Samples())) {
      std::cerr << "cannot write " << file.string() << "\n";
      return EXIT_FAILURE;
    }
    std::cout << file.string() << " (" << sound.track.Seconds() << " s)\n";
  }
  return EXIT_SUCCESS;
}
