/*
 * Looks up SDL2_mixer's functions by name in the shared library at run time and hands out the
 * resulting table. Load fills the table on the first Get; a failure is reported only through
 * problem, so callers read that before they call through a pointer.
 */
#include "engine/platform/sdl/MixerLibrary.h"

#include "engine/base/LoadedLibrary.h"

namespace engine::sdl {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

MixerLibrary Load() {
  MixerLibrary mixer;
  LoadedLibrary library(kLibrary);
  if (!library.Problem().empty()) {
    mixer.problem = "the sound library cannot be loaded (" + library.Problem() + ")";
    return mixer;
  }
  library.Find(mixer.init, "Mix_Init");
  library.Find(mixer.quit, "Mix_Quit");
  library.Find(mixer.openAudio, "Mix_OpenAudio");
  library.Find(mixer.closeAudio, "Mix_CloseAudio");
  library.Find(mixer.allocateChannels, "Mix_AllocateChannels");
  library.Find(mixer.loadWav, "Mix_LoadWAV");
  library.Find(mixer.freeChunk, "Mix_FreeChunk");
  library.Find(mixer.groupAvailable, "Mix_GroupAvailable");
  library.Find(mixer.volume, "Mix_Volume");
  library.Find(mixer.playChannel, "Mix_PlayChannel");
  library.Find(mixer.haltChannel, "Mix_HaltChannel");
  library.Find(mixer.playing, "Mix_Playing");
  if (!library.Complete())
    mixer.problem = std::string("the sound library ") + kLibrary + " lacks functions the game uses";
  return mixer;
}

}  // namespace

const MixerLibrary& MixerLibrary::Get() {
  // The language runs this initialiser once, and threads arriving meanwhile wait for it. A failed
  // load is kept too and not tried again.
  static const MixerLibrary mixer = Load();
  return mixer;
}

}  // namespace engine::sdl
