#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/texture_cache.h"

namespace cr {

struct Display::Impl {
  PixelSize size;
  bool headless = true;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Windowed frames are drawn here and copied to the window, so the last frame stays readable
  // after it was presented.
  SDL_Texture* frame = nullptr;
  std::unique_ptr<TextureCache> textures;

  ~Impl() { Close(); }

  void Close() {
    textures.reset();
    if (frame) SDL_DestroyTexture(frame);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    frame = nullptr;
    renderer = nullptr;
    window = nullptr;
    surface = nullptr;
    videoStarted = false;
  }

  bool OpenWindow(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted = true;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_SHOWN);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return false;
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!frame || SDL_SetRenderTarget(renderer, frame) != 0) return false;
    headless = false;
    return true;
  }

  // Never touches the video subsystem, so it works with no display server.
  bool OpenSurface() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    headless = true;
    return renderer != nullptr;
  }
};

Display::Display(DisplayOptions options) : impl_(std::make_unique<Impl>()) {
  if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("display size must be positive");
  impl_->size = {options.width, options.height};
  if (!options.headless && !impl_->OpenWindow(options.title)) {
    Log::Warning(std::string("no window (") + SDL_GetError() + "); drawing off screen");
    impl_->Close();
  }
  if (!impl_->renderer && !impl_->OpenSurface())
    throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  impl_->textures = std::make_unique<TextureCache>(impl_->renderer);
  Screen::SetSize(options.width, options.height);
}

Display::~Display() = default;

PixelSize Display::Size() const { return impl_->size; }
bool Display::headless() const { return impl_->headless; }
SDL_Renderer* Display::NativeRenderer() const { return impl_->renderer; }
TextureCache& Display::textures() const { return *impl_->textures; }

void Display::Present() {
  SDL_Renderer* renderer = impl_->renderer;
  if (impl_->frame) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, impl_->frame, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, impl_->frame);
  } else {
    SDL_RenderPresent(renderer);  // flushes the queued drawing into the surface
  }
}

std::vector<std::uint8_t> Display::ReadPixels() const {
  const PixelSize size = impl_->size;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.width * 4) != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    pixels.clear();
  }
  return pixels;
}

bool Display::SaveScreenshot(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> pixels = ReadPixels();
  return !pixels.empty() && SavePng(path, impl_->size, pixels);
}

bool Display::SavePng(const std::filesystem::path& path, PixelSize size, std::vector<std::uint8_t>& pixels) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.width, size.height, 32, size.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
  const bool saved = image && IMG_SavePNG(image, path.c_str()) == 0;
  if (!saved) Log::Error("cannot save picture '" + path.string() + "': " + SDL_GetError());
  if (image) SDL_FreeSurface(image);
  return saved;
}

}  // namespace cr
