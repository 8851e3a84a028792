#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/screen.h"
#include "engine/render/svg_raster.h"
#include "engine/render/texture_cache.h"

namespace cr {

namespace {

/// What the GL driver calls itself, from a context made on `window` for the question only.
std::string GlRendererString(SDL_Window* window) {
  // The window must have been created with SDL_WINDOW_OPENGL. The context also has to exist before
  // the function lookup, since glGetString answers only for a current context.
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  // Copied before the context goes, because the driver owns the string.
  std::string result = name ? reinterpret_cast<const char*>(name) : "";
  SDL_GL_DeleteContext(context);
  return result;
}

/// The index SDL_CreateRenderer takes for a driver name; -1 (SDL's pick) when there is none.
int DriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  Log::Warning("no renderer '" + Excerpt(name) + "' here; using SDL's choice");
  return -1;
}

/// `wanted` made smaller, keeping its shape, until it fits nine tenths of the display's usable area.
PixelSize FitToDisplay(PixelSize wanted, const SDL_Rect& usable) {
  const double scale = std::min({1.0, 0.9 * usable.w / wanted.width, 0.9 * usable.h / wanted.height});
  return {static_cast<int>(wanted.width * scale), static_cast<int>(wanted.height * scale)};
}

/// The window size for `options`: a wish fitted to the display, a chosen size cut to it (a window
/// larger than the screen would hang off its edges with no way to reach them).
PixelSize WindowSize(PixelSize wanted, const DisplayOptions& options) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
  if (options.fitToDisplay) return FitToDisplay(wanted, usable);
  return {std::min(wanted.width, usable.w), std::min(wanted.height, usable.h)};
}

void SetIcon(SDL_Window* window, const std::filesystem::path& svg) {
  if (svg.empty()) return;
  SDL_Surface* icon = RasteriseSvg(svg, 128);
  if (!icon) {
    Log::Warning("window icon " + svg.string() + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

struct Display::Impl {
  PixelSize size;
  bool headless = true;
  bool videoStarted = false;
  bool keepFrames = false;
  bool keepNext = false;
  bool lostPicture = true;
  SDL_Window* window = nullptr;
  bool windowFull = false;  // the window's full-screen state as last seen
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The last shown frame, read before presenting, where presenting discards the back buffer.
  std::vector<std::uint8_t> kept;
  std::unique_ptr<TextureCache> textures;
  // SDL keeps the screen saver off once video starts.
  SleepTimeout sleep = SleepTimeout::NeverSleep;

  ~Impl() { Close(); }

  // Also cleans up after an OpenWindow that failed halfway, hence the test on each handle.
  // Clearing them afterwards lets OpenSurface start afresh and makes the destructor's second call
  // harmless.
  void Close() {
    // Textures go first, as destroying the renderer frees the SDL textures made from it. The event
    // watch goes before the window, since its callback reads the window handle.
    textures.reset();
    if (window) SDL_DelEventWatch(&Impl::WatchWindow, this);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer = nullptr;
    window = nullptr;
    surface = nullptr;
    videoStarted = false;
  }

  // Runs inside SDL's event pumping, on the main thread.
  static int WatchWindow(void* self, SDL_Event* event) {
    auto* impl = static_cast<Impl*>(self);
    // The watch sees events of every window, so others are filtered out by id.
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(impl->window)) {
      const Uint8 what = event->window.event;
      if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_RESTORED ||
          what == SDL_WINDOWEVENT_SIZE_CHANGED)
        impl->lostPicture = true;
    }
    // SDL ignores an event watch's return value.
    return 0;
  }

  bool OpenWindow(const DisplayOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted = true;
    std::string driver = RendererChoice::Normalise(options.renderer);
    // Without a GPU, GL could only run on the CPU: no need to load it to find that out.
    const bool askGl = driver == "auto" && RendererChoice::HasGpuDevice();
    if (driver == "auto" && !askGl) driver = "software";
    const bool gl = askGl || driver.starts_with("opengl");
    size = WindowSize(size, options);
    // SDL's software framebuffer has the window's size in points: on a high-DPI screen a browser
    // would show it in a corner of a canvas of device pixels. Drawn on the CPU, points are plenty.
    const Uint32 highDpi = driver == "software" ? 0 : SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_HIDDEN | highDpi | (gl ? SDL_WINDOW_OPENGL : 0) | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
            (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) return false;
    SetIcon(window, options.icon);
    if (askGl) driver = RendererChoice::IsCpuRasteriser(GlRendererString(window)) ? "software" : "auto";
    // SDL would otherwise back a software window with GL too.
    if (driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int index = driver == "auto" ? -1 : DriverIndex(driver);
    const Uint32 kind = driver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    renderer = SDL_CreateRenderer(window, index, kind | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
      Log::Warning(std::string("renderer '") + driver + "' failed (" + SDL_GetError() + "); using software");
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) return false;
    keepFrames = options.keepFrames;
    SDL_AddEventWatch(&Impl::WatchWindow, this);
    SDL_ShowWindow(window);
    windowFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    size = PixelsNow();  // a full-screen window has the screen's
    headless = false;
    return true;
  }

  // After a frame was shown: the window's full-screen state and size as they are now.
  void FollowWindow() {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A window that left or took full screen by itself (a browser leaves it on Escape) is followed,
    // not pulled back; otherwise it takes what the game asks.
    if (full != windowFull)
      Screen::SetFullScreen(full);
    else if (full != Screen::fullScreen())
      SDL_SetWindowFullscreen(window, Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    windowFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const PixelSize now = PixelsNow();
    if (now.width <= 0 || now.height <= 0 || (now.width == size.width && now.height == size.height)) return;
    size = now;
    lostPicture = true;
    Screen::SetSize(size.width, size.height);
  }

  // What is drawn into: on a high-DPI display more pixels than the window has points.
  PixelSize PixelsNow() const {
    PixelSize pixels;
    if (SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height) != 0)
      SDL_GetWindowSize(window, &pixels.width, &pixels.height);
    return pixels;
  }

  // Never touches the video subsystem, so it works with no display server.
  bool OpenSurface() {
    // The format a desktop window has, so that drawing costs here what it costs there.
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    headless = true;
    return renderer != nullptr;
  }

  std::string Name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
  }

  std::vector<std::uint8_t> Read() const {
    // Four bytes per pixel with no row padding: 800x600 takes 1,920,000 bytes. RGBA32 means bytes
    // in R, G, B, A order on any endianness.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.width * 4) != 0) {
      Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
      // An empty result is how callers learn that the read failed.
      pixels.clear();
    }
    return pixels;
  }
};

Display::Display(DisplayOptions options) : impl_(std::make_unique<Impl>()) {
  if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("display size must be positive");
  impl_->size = {options.width, options.height};
  if (!options.headless && !impl_->OpenWindow(options)) {
    Log::Warning(std::string("no window (") + SDL_GetError() + "); drawing off screen");
    impl_->Close();
  }
  if (!impl_->renderer && !impl_->OpenSurface())
    throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  impl_->textures = std::make_unique<TextureCache>(impl_->renderer);
  Screen::SetSize(impl_->size.width, impl_->size.height);
  Screen::SetFullScreen(options.fullscreen && !impl_->headless);
}

Display::~Display() = default;

PixelSize Display::Size() const { return impl_->size; }
bool Display::headless() const { return impl_->headless; }
SDL_Renderer* Display::NativeRenderer() const { return impl_->renderer; }
TextureCache& Display::textures() const { return *impl_->textures; }

std::string Display::rendererName() const { return impl_->Name(); }

std::uint32_t Display::pixelFormat() const {
  if (!impl_->window) return impl_->surface->format->format;
  // The software renderer draws into the window's surface, which may be laid out otherwise than the
  // window (a browser's canvas takes its bytes in RGBA order).
  if (impl_->Name() == "software")
    if (const SDL_Surface* drawn = SDL_GetWindowSurface(impl_->window)) return drawn->format->format;
  return SDL_GetWindowPixelFormat(impl_->window);
}

void Display::Present() {
  if (impl_->window && Screen::sleepTimeout() != impl_->sleep) {
    impl_->sleep = Screen::sleepTimeout();
    if (impl_->sleep == SleepTimeout::NeverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  // A software window keeps its surface after presenting; an accelerated one may not.
  const bool keep = (impl_->keepFrames || std::exchange(impl_->keepNext, false)) && !impl_->headless;
  if (keep && impl_->Name() != "software") {
    impl_->kept = impl_->Read();
  } else {
    impl_->kept.clear();
  }
  SDL_RenderPresent(impl_->renderer);  // headless: flushes the queued drawing into the surface
  impl_->FollowWindow();
}

void Display::KeepNextFrame() {
  impl_->keepNext = true;
  impl_->lostPicture = true;  // drawn even if nothing in it changed
}

void Display::SetTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Display::keepsPicture() const { return impl_->headless || impl_->Name() == "software"; }

// Reads and clears in one go, so a second call returns false until another window event sets the
// flag.
bool Display::TakeLostPicture() { return std::exchange(impl_->lostPicture, false); }

std::vector<std::uint8_t> Display::ReadPixels() const {
  // With kept frames this is the last presented picture, not drawing queued since. If keeping
  // failed, kept is empty and the renderer is read instead.
  if (!impl_->kept.empty()) return impl_->kept;
  return impl_->Read();
}

bool Display::SaveScreenshot(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> pixels = ReadPixels();
  return !pixels.empty() && SavePng(path, impl_->size, pixels);
}

bool Display::SavePng(const std::filesystem::path& path, PixelSize size, std::vector<std::uint8_t>& pixels) {
  // The surface borrows the pixels without copying them, so the vector must hold width * height *
  // 4 bytes and outlive it. Freeing the surface leaves the vector's memory alone.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.width, size.height, 32, size.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
  const bool saved = image && IMG_SavePNG(image, path.c_str()) == 0;
  if (!saved) Log::Error("cannot save picture '" + path.string() + "': " + SDL_GetError());
  if (image) SDL_FreeSurface(image);
  return saved;
}

}  // namespace cr
