#include "engine/platform/web/BrowserBackend.h"

#include <emscripten.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SystemOpener.h"

namespace engine::web {
namespace {

// With "noopener" the new tab gets no handle back to the game, and the game none to it: whether a
// pop-up blocker let it open cannot be told.
EM_JS(void, tavro_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

bool IsWebAddress(std::string_view target) { return target.starts_with("https://") || target.starts_with("http://"); }

}  // namespace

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
