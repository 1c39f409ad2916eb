// MixerLibrary in the browser: SDL2_mixer is linked into the page, so its functions are bound as they are.
#include "engine/platform/sdl/MixerLibrary.h"

namespace engine::sdl {

const MixerLibrary& MixerLibrary::Get() {
  static const MixerLibrary mixer{.init = &Mix_Init,
                                  .quit = &Mix_Quit,
                                  .openAudio = &Mix_OpenAudio,
                                  .closeAudio = &Mix_CloseAudio,
                                  .allocateChannels = &Mix_AllocateChannels,
                                  .loadWav = &Mix_LoadWAV,
                                  .freeChunk = &Mix_FreeChunk,
                                  .groupAvailable = &Mix_GroupAvailable,
                                  .volume = &Mix_Volume,
                                  .playChannel = &Mix_PlayChannel,
                                  .haltChannel = &Mix_HaltChannel,
                                  .playing = &Mix_Playing,
                                  .problem = {}};
  return mixer;
}

}  // namespace engine::sdl
