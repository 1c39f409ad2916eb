#pragma once
#include <dlfcn.h>

#include <string>

namespace engine {

// A library loaded by name at run time, for one that only some runs need: loaded where it is first
// needed (often on a worker), so a run that never needs it pays nothing for it. It stays loaded.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* why = dlerror();
    problem_ = why ? why : soname;
  }

  // Why it cannot be loaded, in the loader's words; empty when it was loaded.
  const std::string& Problem() const { return problem_; }

  // Points function at the library's function of that name; a missing one makes Complete() false.
  template <class Function>
  void Find(Function& function, const char* name) {
    function = handle_ ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
    complete_ = complete_ && function != nullptr;
  }
  bool Complete() const { return handle_ && complete_; }

 private:
  void* handle_;
  std::string problem_;
  bool complete_ = true;
};

}  // namespace engine
