// Linked into the tests and the program of sanitizer builds. The leak check skips what the GL/Mesa
// driver libraries and D-Bus (which SDL talks to in a real window) keep for the life of the process;
// leaks in our code stay reported.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libglapi.so\n"
         "leak:libdbus-1.so\n";
}

namespace {

// Mesa unloads its EGL and software drivers before the leak check, which could then not name them:
// held here (never unloaded), their allocations keep a library to match.
const bool kDriversHeld = [] {
  for (const char* driver : {CR_MESA_SWRAST, CR_MESA_EGL})
    if (driver[0] != '\0') dlopen(driver, RTLD_NOW | RTLD_NODELETE);
  return true;
}();

}  // namespace
