#include "engine/platform/web/BrowserBackend.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SystemOpener.h"

namespace engine::web {
namespace {

// With "noopener" the new tab gets no handle back to the game, and the game none to it: whether a
// pop-up blocker let it open cannot be told.
EM_JS(void, tavro_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// SDL plays through the browser's audio context: suspended, it makes no sound and asks for none.
// clang-format off
EM_JS(void, tavro_set_sound_running, (int running), {
  var context = Module["SDL2"] && Module["SDL2"].audioContext;
  if (!context) return;
  if (running) {
    if (context.state === "suspended") context.resume();
  } else if (context.state === "running") {
    context.suspend();
  }
});
// clang-format on

bool IsWebAddress(std::string_view target) { return target.starts_with("https://") || target.starts_with("http://"); }

}  // namespace

InputFrame BrowserBackend::PollInput() {
  InputFrame input = sdl_->PollInput();
  if (std::exchange(backPressed_, false)) input.backPressed = true;
  return input;
}

void BrowserBackend::Wait() {
  if (waitingSince_ >= 0) return;
  waitingSince_ = sdl_->Now();
  tavro_set_sound_running(0);
}

void BrowserBackend::Continue() {
  if (waitingSince_ < 0) return;
  waited_ += sdl_->Now() - waitingSince_;
  waitingSince_ = -1;
  tavro_set_sound_running(1);
}

bool BrowserBackend::OpenUrl(std::string_view target) {
  const std::string address(target);
  if (!sdl::SystemOpener::IsOpenableUrl(target) || !IsWebAddress(target)) {
    Log::Warning("not opening \"" + address + "\": the browser opens web addresses only");
    return false;
  }
  tavro_open_in_new_tab(address.c_str());
  return true;
}

}  // namespace engine::web
