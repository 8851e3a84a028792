// Preloaded into a game under measurement (LD_PRELOAD): records the main thread's CPU time
// between one presented frame and the next (SDL 2's renderer or GL swap, or SDL 1.2's GL swap,
// flip or rectangle update, which a game on SDL 1.2 calls even when it runs on SDL 2 through the
// compatibility library), and appends the times in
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

// SDL 1.2's entry points: through sdl12-compat they reach SDL 2 by pointers it looked up itself,
// which the two hooks above never see.
void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  real();
  Presented();
}

int SDL_Flip(void* screen) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_Flip");
  const int result = real(screen);
  Presented();
  return result;
}

void SDL_UpdateRects(void* screen, int count, void* rects) {
  static void (*real)(void*, int, void*);
  if (!real) real = (void (*)(void*, int, void*))dlsym(RTLD_NEXT, "SDL_UpdateRects");
  real(screen, count, rects);
  Presented();
}

void SDL_UpdateRect(void* screen, int x, int y, unsigned w, unsigned h) {
  static void (*real)(void*, int, int, unsigned, unsigned);
  if (!real) real = (void (*)(void*, int, int, unsigned, unsigned))dlsym(RTLD_NEXT, "SDL_UpdateRect");
  real(screen, x, y, w, h);
  Presented();
}
