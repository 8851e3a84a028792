// The resolver behind the stubs that cmake/lazy_library.cmake generates: opens a library the first
// time one of its functions is called and fills that function's slot.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// Laid out by the generated assembly.
struct LazyLibrary {
  const char* soname;
  const char* names;  // NUL-separated, in slot order
  void** slots;
  long count;
  void* handle;
};

[[noreturn]] void Fail(const LazyLibrary& library, const char* what) {
  std::fprintf(stderr, "cannot load %s: %s\n", library.soname, what ? what : "unknown error");
  std::abort();
}

}  // namespace

extern "C" void* cr_lazy_resolve(LazyLibrary* library, long index) {
  if (!library->handle) {
    // Global, so the libraries it needs in turn (SDL2 under SDL2_image) are the same instance.
    library->handle = dlopen(library->soname, RTLD_NOW | RTLD_GLOBAL);
    if (!library->handle) Fail(*library, dlerror());
  }
  const char* name = library->names;
  for (long i = 0; i < index; ++i) name += std::strlen(name) + 1;
  // Looked up in the global scope, as the dynamic linker would have: a preloaded library (a
  // frame probe, a profiler) still comes first. The stubs themselves are not exported.
  void* function = dlsym(RTLD_DEFAULT, name);
  if (!function) function = dlsym(library->handle, name);
  if (!function) Fail(*library, dlerror());
  __atomic_store_n(&library->slots[index], function, __ATOMIC_RELEASE);
  return function;
}
