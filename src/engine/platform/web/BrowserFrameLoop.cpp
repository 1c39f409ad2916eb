#include "engine/platform/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace engine::web {
namespace {

std::unique_ptr<Engine>& Running() {
  static std::unique_ptr<Engine> engine;
  return engine;
}

// The page hides its loading text after the first frame; its test reads the count.
EM_JS(void, tavro_report_frames, (double frames), {
  Module["framesDrawn"] = frames;
  if (frames == 1 && Module["onFirstFrame"]) Module["onFirstFrame"]();
});

void RunFrame(void*) {
  static double framesDrawn = 0;
  Engine& engine = *Running();
  engine.Frame();
  tavro_report_frames(++framesDrawn);
  if (!engine.QuitRequested()) return;
  emscripten_cancel_main_loop();
  Running().reset();
  Log::Info("the game has ended; reloading the page starts it again");
}

}  // namespace

void BrowserFrameLoop::Start(std::unique_ptr<Engine> engine) {
  Running() = std::move(engine);
  // No frame rate of its own (0): the browser's animation frames set it.
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, false);
}

}  // namespace engine::web
