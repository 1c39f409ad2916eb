#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// The functions of SDL2_mixer that the sound output calls. On the desktop the library is loaded by
// name on the audio opener's thread: with its codecs (FluidSynth, and through it JACK, PulseAudio,
// GLib: some thirty libraries) it would otherwise load with the window module, on the way to the
// first frame. The browser links it in.
struct MixerLibrary {
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  std::string problem;  // why the library cannot be used; empty when it can

  // Loaded by the first call, which the audio opener makes; it stays loaded.
  static const MixerLibrary& Get();
};

}  // namespace engine::sdl
