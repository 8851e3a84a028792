// Preloaded into a game under measurement (LD_PRELOAD): records the main thread's CPU time
// between one presented frame and the next (SDL's renderer or a GL swap), and appends the times in
// microseconds, one a line, to $FRAME_PROBE_OUT a second's worth at a time (so a game that has to
// be killed leaves them too). CPU time rather than wall time, so that the sleep that paces frames is not
// counted.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;
static double last = -1;
static long frames;

static double ThreadSeconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void Presented(void) {
  const double now = ThreadSeconds();
  if (last >= 0) {
    if (!out) {
      const char* path = getenv("FRAME_PROBE_OUT");
      out = path ? fopen(path, "w") : NULL;
    }
    if (out) {
      fprintf(out, "%.1f\n", (now - last) * 1e6);
      if (++frames % 60 == 0) fflush(out);  // a second's worth at a time
    }
  }
  last = now;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  Presented();
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  Presented();
}
