// Preloaded into a game under measurement (LD_PRELOAD): records the main thread's CPU time
// between one presented frame and the next (SDL's renderer or a GL swap), and writes the times in
// microseconds, one a line, to $FRAME_PROBE_OUT when the process ends. CPU time rather than wall
// time, so that the sleep that paces frames is not counted.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 16 };
static float frames[kMaxFrames];
static int frameCount;
static double last = -1;

static double ThreadSeconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void Presented(void) {
  const double now = ThreadSeconds();
  if (last >= 0 && frameCount < kMaxFrames) frames[frameCount++] = (float)((now - last) * 1e6);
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

__attribute__((destructor)) static void WriteFrames(void) {
  // Processes that present nothing (GNU time around the game) leave the file alone.
  const char* path = frameCount > 0 ? getenv("FRAME_PROBE_OUT") : NULL;
  FILE* out = path ? fopen(path, "w") : NULL;
  if (!out) return;
  for (int i = 0; i < frameCount; ++i) fprintf(out, "%.1f\n", frames[i]);
  fclose(out);
}
