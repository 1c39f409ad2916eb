#include "engine/platform/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/web/BrowserBackend.h"
#include "engine/platform/web/PersistentFolder.h"
#include "engine/runtime/Engine.h"

namespace engine::web {
namespace {

struct Loop {
  std::unique_ptr<Engine> engine;
  BrowserFrameLoop::GameHooks hooks;
  bool waiting = false;
  bool toldTheRest = false;
};
Loop& Running() {
  static Loop loop;
  return loop;
}

BrowserBackend* Backend() {
  Loop& loop = Running();
  return loop.engine ? dynamic_cast<BrowserBackend*>(&loop.engine->GetBackend()) : nullptr;
}

// The page hides its loading screen after the first frame; its test reads the count.
EM_JS(void, tavro_report_frames, (double frames), {
  Module["framesDrawn"] = frames;
  if (frames == 1 && Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// The page (index.html) says when the game must wait and passes the back gesture on.
EM_JS(void, tavro_listen_to_page, (), {
  if (Module["onGameStarted"]) Module["onGameStarted"]();
});

EM_JS(void, tavro_load_the_rest, (), {
  if (Module["onRestWanted"]) Module["onRestWanted"]();
});

// The player's data is written by now: the page leaves the game.
EM_JS(void, tavro_leave_page, (), {
  if (Module["onGameEnded"]) Module["onGameEnded"]();
});

void RunFrame(void*) {
  static double framesDrawn = 0;
  Loop& loop = Running();
  Engine& engine = *loop.engine;
  engine.Frame();
  tavro_report_frames(++framesDrawn);
  if (!loop.toldTheRest && loop.hooks.wantsTheRest && loop.hooks.wantsTheRest()) {
    loop.toldTheRest = true;
    tavro_load_the_rest();
  }
  if (!engine.QuitRequested()) return;
  emscripten_cancel_main_loop();
  Running().engine.reset();
  Log::Info("the game has ended; reloading the page starts it again");
  PersistentFolder::WriteNow(&tavro_leave_page);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavro_page_wait(int wait) {
  Loop& loop = Running();
  BrowserBackend* backend = Backend();
  if (!backend || loop.waiting == (wait != 0)) return;
  loop.waiting = wait != 0;
  if (loop.waiting) {
    emscripten_pause_main_loop();
    backend->Wait();
    return;
  }
  backend->Continue();
  if (loop.hooks.onReturn) loop.hooks.onReturn();
  emscripten_resume_main_loop();
}

EMSCRIPTEN_KEEPALIVE void tavro_page_back() {
  if (BrowserBackend* backend = Backend()) backend->PressBack();
}

// A package of the assets loaded after the first frame is in the file system now (or failed).
EMSCRIPTEN_KEEPALIVE void tavro_late_assets_arrived(int moreToCome) {
  if (BrowserBackend* backend = Backend()) backend->AssetsArrived(moreToCome != 0);
}

}  // extern "C"

void BrowserFrameLoop::Start(std::unique_ptr<Engine> engine, GameHooks hooks) {
  Running().engine = std::move(engine);
  Running().hooks = std::move(hooks);
  // No frame rate of its own (0): the browser's animation frames set it.
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, false);
  tavro_listen_to_page();
}

}  // namespace engine::web
