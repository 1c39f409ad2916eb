// MixerLibrary in the browser: SDL2_mixer is linked into the page, so its functions are bound as they are.
#include "engine/platform/sdl/MixerLibrary.h"

namespace engine::sdl {

const MixerLibrary& MixerLibrary::Get() {
  static const MixerLibrary mixer{&Mix_Init,
                                  &Mix_Quit,
                                  &Mix_OpenAudio,
                                  &Mix_CloseAudio,
                                  &Mix_AllocateChannels,
                                  &Mix_LoadWAV,
                                  &Mix_FreeChunk,
                                  &Mix_GroupAvailable,
                                  &Mix_Volume,
                                  &Mix_PlayChannel,
                                  &Mix_HaltChannel,
                                  &Mix_Playing,
                                  {}};
  return mixer;
}

}  // namespace engine::sdl
