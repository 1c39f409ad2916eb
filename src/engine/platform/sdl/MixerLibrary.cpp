#include "engine/platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace engine::sdl {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

MixerLibrary Load() {
  MixerLibrary mixer;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    mixer.problem = std::string("the sound library cannot be loaded (") + (why ? why : kLibrary) + ")";
    return mixer;
  }
  bool complete = true;
  const auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function != nullptr;
  };
  find(mixer.init, "Mix_Init");
  find(mixer.quit, "Mix_Quit");
  find(mixer.openAudio, "Mix_OpenAudio");
  find(mixer.closeAudio, "Mix_CloseAudio");
  find(mixer.allocateChannels, "Mix_AllocateChannels");
  find(mixer.loadWav, "Mix_LoadWAV");
  find(mixer.freeChunk, "Mix_FreeChunk");
  find(mixer.groupAvailable, "Mix_GroupAvailable");
  find(mixer.volume, "Mix_Volume");
  find(mixer.playChannel, "Mix_PlayChannel");
  find(mixer.haltChannel, "Mix_HaltChannel");
  find(mixer.playing, "Mix_Playing");
  if (!complete) mixer.problem = std::string("the sound library ") + kLibrary + " lacks functions the game uses";
  return mixer;
}

}  // namespace

const MixerLibrary& MixerLibrary::Get() {
  static const MixerLibrary mixer = Load();
  return mixer;
}

}  // namespace engine::sdl
