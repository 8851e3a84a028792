#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace cr {

class TextureCache;

struct DisplayOptions {
  int width = 1280;
  int height = 720;
  std::string title;
  /// Draw into memory only; needs no display server at all.
  bool headless = false;
  /// "auto" picks SDL's software renderer when GL would run on the CPU (llvmpipe, softpipe,
  /// swrast) and the accelerated one on a real GPU; "software" or an SDL render driver name
  /// ("opengl", "opengles2", ...) forces that one.
  std::string renderer = "auto";
  /// Reads every shown frame back before presenting it, so that a window's last frame stays
  /// readable where presenting discards it (accelerated renderers). Costs a copy per frame.
  bool keepFrames = false;
  /// The player may resize the window; the picture follows its size.
  bool resizable = false;
  /// Start filling the screen (Screen::SetFullScreen switches later).
  bool fullscreen = false;
  /// The size above is only a wish: a window is made smaller, keeping its shape, when nine tenths
  /// of the display's usable area cannot hold it. Any other size is still cut to the usable area.
  bool fitToDisplay = false;
  /// An SVG drawn as the window's icon; none when empty.
  std::filesystem::path icon;
};

/// Width and height in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
};

/// The picture the game draws into: a window, or, when headless or when no display can be opened,
/// a software renderer on an image in memory. Drawing goes straight to the window's back buffer.
/// A window asks for high-DPI and is drawn at its real pixel size: Size() is in pixels, which on
/// a scaled display is more than the window's size in points.
class Display {
 public:
  /// Opens the window (falling back to headless, with a warning, when that fails). Throws
  /// std::runtime_error when not even the in-memory picture can be made.
  explicit Display(DisplayOptions options = {});
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// The picture's size; also published as Screen's.
  PixelSize Size() const;
  /// True when drawing goes to memory only (asked for, or no display was available).
  bool headless() const;
  /// The SDL render driver in use ("software", "opengl", ...).
  std::string rendererName() const;
  /// The SDL pixel format of the picture drawn into; copies from textures of this format need
  /// no conversion.
  std::uint32_t pixelFormat() const;
  /// Shows the frame drawn since the last call; then follows the window's new size and
  /// Screen::fullScreen, so the next frame is drawn to fit.
  void Present();
  /// True once after the window lost its picture (exposed, resized, restored): the next frame
  /// must be drawn even when nothing in it changed.
  bool TakeLostPicture();
  /// True when the picture drawn stays in the renderer after it is shown (the software renderer),
  /// so the next frame may draw over it; accelerated renderers may discard it.
  bool keepsPicture() const;
  /// The last drawn frame as RGBA bytes, rows top to bottom; empty when it cannot be read.
  std::vector<std::uint8_t> ReadPixels() const;
  /// Writes the last drawn frame as a PNG file; false (and logged) when that fails.
  bool SaveScreenshot(const std::filesystem::path& path) const;
  /// The next frame is drawn even when unchanged, and its Present reads it back first, so that a
  /// SaveScreenshot after it sees the frame where presenting discards the back buffer (what
  /// keepFrames does for every frame).
  void KeepNextFrame();
  /// The window's title (nothing headless).
  void SetTitle(const std::string& title);
  /// Writes RGBA bytes (rows top to bottom, `size` pixels) as a PNG file; false (and logged) when
  /// that fails.
  static bool SavePng(const std::filesystem::path& path, PixelSize size, std::vector<std::uint8_t>& pixels);

  /// For drawing passes inside engine/render, engine/ui: the renderer everything is drawn with.
  SDL_Renderer* NativeRenderer() const;
  /// Images loaded for this renderer.
  TextureCache& textures() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
