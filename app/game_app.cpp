#include "app/game_app.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/assets_lookup.h"
#include "app/autopilot.h"
#include "app/exit_codes.h"
#include "app/level_panorama.h"
#include "app/level_result_reporter.h"
#include "app/probe_driver.h"
#include "app/screenshot_key.h"
#include "app/state_checksum.h"
#include "app/user_files.h"
#include "app/vehicle_trace.h"
#include "app/window_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_device_watch.h"
#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/quit_signal.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_module.h"
#include "engine/input/input_recorder.h"
#include "engine/input/replay_file.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/http_poll_module.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/services/settings.h"
#include "engine/ui/ui_renderer.h"
#include "game/common/audio_manager.h"
#include "game/common/player_settings.h"
#include "game/flow/game_settings.h"
#include "game/level/game_layers.h"
#include "game/register.h"

namespace cr {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

/// The table's language: the command line's (any case; an unknown one is refused), else the
/// settings file's, else the first of the user's (LANGUAGE, then the locale) the table has, else
/// English. False when the command line's is unknown.
bool ChooseLanguage(const AppOptions& options, const Settings& settings, Localisation& table) {
  if (options.language) {
    const std::optional<std::string> found = table.FindLanguage(*options.language);
    if (!found) {
      UsageError("unknown language \"" + Excerpt(*options.language) + "\"; known: " + Joined(table.Languages()));
      return false;
    }
    table.SetLanguage(*found);
    return true;
  }
  std::optional<std::string> found;
  if (const auto chosen = settings.Get("language")) {
    found = table.FindLanguage(*chosen);
    if (!found)
      Log::Warning("settings: unknown language \"" + Excerpt(*chosen) + "\"; known: " + Joined(table.Languages()));
  }
  for (const std::string& wanted : Localisation::PreferredLanguages()) {
    if (!found) found = table.FindLanguage(wanted);
  }
  table.SetLanguage(found.value_or("English"));
  return true;
}

/// False (with the reason printed) when the game cannot start as asked.
bool ConfigureServices(const AppOptions& options, const UserFiles& files, const std::filesystem::path& assetsDir,
                       bool scratchData) {
  Settings::SetCurrent(Settings::Load(files.settings));
  const Settings& settings = Settings::Current();
  auto table = std::make_unique<Localisation>(assetsDir / "localisation/strings.json");
  if (!ChooseLanguage(options, settings, *table)) return false;
  Localisation::SetCurrent(std::move(table));
  Preferences::SetCurrent(Preferences::Open(files.preferences, !scratchData));
  GameSettings::Current().configHost = options.configHost.value_or(settings.Get("config_host").value_or(""));
  PlayerSettings::ApplySaved(files.analytics);
  return true;
}

void ReleaseServices() {
  AnalyticsSink::SetCurrent(nullptr);
  Localisation::SetCurrent(nullptr);
  Preferences::SetCurrent(nullptr);
}

/// Where each frame's input comes from: the devices, the autopilot or a probe driver (which still
/// hear a window's close), a replay, or nothing (headless); recorded on the way when asked.
class InputChain {
 public:
  InputChain(bool headless, const ReplayFile* replay, bool autopilot, std::optional<ProbeDriver> probe, bool record)
      : probe_(std::move(probe)) {
    if (replay) scripted_.Queue(replay->frames);
    if (!headless) devices_ = std::make_unique<SdlInput>();
    if (autopilot) autopilot_.ListenForQuit(devices_.get());
    if (probe_) probe_->ListenForQuit(devices_.get());
    InputSource& source = probe_      ? static_cast<InputSource&>(*probe_)
                          : autopilot ? static_cast<InputSource&>(autopilot_)
                          : devices_  ? static_cast<InputSource&>(*devices_)
                                      : scripted_;
    if (record) recorder_ = std::make_unique<InputRecorder>(source);
    module_ = std::make_unique<InputModule>(recorder_ ? static_cast<InputSource&>(*recorder_) : source);
  }
  InputModule& module() { return *module_; }
  /// The devices, when this run reads them.
  SdlInput* devices() { return devices_.get(); }
  Autopilot& autopilot() { return autopilot_; }
  int queued() const { return scripted_.queuedCount(); }
  /// Returns when the devices have something to tell (true) or after `wait`.
  bool WaitForInput(std::chrono::duration<double> wait) {
    if (!devices_) {
      std::this_thread::sleep_for(wait);
      return false;
    }
    return devices_->WaitForEvent(static_cast<int>(std::ceil(wait.count() * 1000)));
  }
  const std::vector<InputFrame>* recorded() const { return recorder_ ? &recorder_->frames() : nullptr; }

 private:
  ScriptedInput scripted_;
  Autopilot autopilot_;
  std::optional<ProbeDriver> probe_;
  std::unique_ptr<SdlInput> devices_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputModule> module_;
};

using SteadyClock = std::chrono::steady_clock;

/// Whether the picture moves: fewer than kMovingPictures shown in the last half second (a still map,
/// an idle animation stepping a pixel now and then) is still, and the loop then waits for input for
/// up to kStillFrameBudgets frames' time between frames instead of running at the full rate for a
/// picture that hardly changes. Input makes it move again at once.
class PictureMotion {
 public:
  void Shown(SteadyClock::time_point at) { shown_[next_++ % shown_.size()] = at; }
  void Touched(SteadyClock::time_point at) { touched_ = at; }
  bool Moving(SteadyClock::time_point now) const {
    if (now - touched_ < kWindow) return true;
    const auto recent = std::count_if(shown_.begin(), shown_.end(), [&](auto at) { return now - at < kWindow; });
    return recent >= kMovingPictures;
  }

 private:
  static constexpr std::chrono::milliseconds kWindow{500};
  static constexpr long kMovingPictures = 10;
  std::array<SteadyClock::time_point, kMovingPictures> shown_{};
  std::size_t next_ = 0;
  SteadyClock::time_point touched_{};
};
constexpr int kStillFrameBudgets = 4;

/// One run of the game: the runtime and its modules (torn down in the reverse order) and the state
/// of its frames. It lives on the heap: in the browser the main loop outlives RunGame's stack.
class GameRun {
 public:
  GameRun(const AppOptions& options, std::optional<ReplayFile> replay, const std::optional<AutopilotPlan>& plan,
          bool headless, const UserFiles& files, const std::filesystem::path& assetsDir, std::string first,
          SteadyClock::time_point launched)
      : options_(options),
        replay_(std::move(replay)),
        headless_(headless),
        first_(std::move(first)),
        launched_(launched),
        checksumEvery_(replay_ ? replay_->checksumEvery : 60),
        runtime_(RuntimeOptions{.assetsDir = assetsDir}) {
    // Headless runs draw only when a screenshot is wanted: replays then run as fast as physics allows.
    if (!headless || !options.screenshotFile.empty()) {
      DisplayOptions shown = WindowSettings::Options(options, headless);
      shown.icon = assetsDir / "art/icon/cookie-rover.svg";
      display_.emplace(shown);
      if (!headless) std::printf("renderer: %s\n", display_->rendererName().c_str());
      render_.emplace(*display_);
      ui_.emplace(*render_);
    }
    std::optional<ProbeDriver> probe;
    if (const auto kind = ProbeDriver::KindNamed(options.probe); kind && !replay_) probe.emplace(*kind, options.seed);
    input_.emplace(headless, replay_ ? &*replay_ : nullptr, options.autopilot && !replay_, std::move(probe),
                   !options.recordFile.empty());
    if (plan) input_->autopilot().SetPlan(*plan);
    if (SdlInput* devices = input_->devices()) {
      devices->LoadMappings(files.dataMappings);
      devices->LoadMappings(files.configMappings);
    }
    if (display_) screenshots_.emplace(*display_, files.screenshots, "Cookie Rover");
    runtime_.AddModule(input_->module());
    runtime_.AddModule(audioWatch_);
    runtime_.AddModule(http_);
    runtime_.AddModule(physics_);
    if (render_) runtime_.AddModule(*render_);
    runtime_.AddSceneLoadedListener([](const std::string& name, LoadSceneMode mode) {
      std::printf("scene %s: %s\n", mode == LoadSceneMode::Single ? "loaded" : "added", name.c_str());
      std::fflush(stdout);
    });
  }

  ~GameRun() {
    if (display_ && !display_->headless()) WindowSettings::Remember(display_->Size());
  }

  /// Loads the first scene; false (exit code 1) when it does not load.
  bool Start() {
    runtime_.LoadScene(first_);
    if (runtime_.ActiveSceneName() != first_) {
      Log::Error("cannot start: scene '" + first_ + "' did not load");
      exitCode_ = kExitFailure;
      return false;
    }
    AudioManager::EnsureMusic();
    // A panorama without a frame count draws the level as it stands after its first frame.
    if (!options_.panoramaFile.empty() && options_.frames == 0) options_.frames = 1;
    return true;
  }

  /// One frame; false when the run is over.
  bool Frame() {
    ++frame_;
    if (runtime_.QuitRequested() || QuitSignal::Received() || (options_.frames != 0 && frame_ > options_.frames))
      return false;
    if (replay_ && input_->queued() == 0) return false;
    // A headless driven run ends two seconds after its level's result, with the results shown.
    if (headless_ && (options_.autopilot || !options_.probe.empty()) && resultFrame_ && frame_ > resultFrame_ + 120)
      return false;
    const auto start = SteadyClock::now();
    runtime_.Frame(headless_ ? runtime_.clock().fixedDeltaTime : std::chrono::duration<double>(start - last_).count());
    last_ = start;
    WindowSettings::FollowKeys();
    if (screenshots_) screenshots_->AfterFrame();
    if (frame_ == 1 && !headless_)
      std::printf("first frame shown %.0f ms after launch\n",
                  std::chrono::duration<double, std::milli>(SteadyClock::now() - launched_).count());
    if (reporter_.Check() && !resultFrame_) resultFrame_ = frame_;
    if (options_.trace) trace_.AfterFrame(frame_);
    if (frame_ % checksumEvery_ == 0) {
      const std::uint32_t sum = StateChecksum(runtime_);
      const std::size_t second = checksums_.size();
      checksums_.push_back(sum);
      if (replay_ && second < replay_->checksums.size() && replay_->checksums[second] != sum) {
        std::fprintf(stderr, "replay diverged in second %zu (frame %d)\n", second + 1, frame_);
        exitCode_ = kExitReplayDiverged;
        diverged_ = true;
        return false;
      }
    }
    if (headless_ || MainLoop::PacedByPlatform()) return true;
    // Sleep out the rest of the frame instead of spinning: a phone's battery is the budget.
    const long long shown = render_ ? render_->presentedFrames() : frame_;
    const auto now = SteadyClock::now();
    if (shown != lastShown_) motion_.Shown(now);
    lastShown_ = shown;
    const auto budget = std::chrono::duration<double>(1.0 / std::max(1, runtime_.targetFrameRate())) *
                        (motion_.Moving(now) ? 1 : kStillFrameBudgets);
    const auto spent = now - start;
    if (spent < budget && input_->WaitForInput(budget - spent)) motion_.Touched(SteadyClock::now());
    return true;
  }

  /// After the last frame: the replay's verdict (unless it diverged), then what the run was asked to write.
  void Finish() {
    if (!diverged_) Summarise();
    if (const auto* recorded = input_->recorded()) {
      const std::uint64_t seed = replay_ ? replay_->seed : options_.seed;
      const ReplayFile file{first_, seed, checksumEvery_, *recorded, checksums_};
      if (!file.Save(options_.recordFile)) exitCode_ = kExitFailure;
    }
    if (display_ && !options_.screenshotFile.empty() && !display_->SaveScreenshot(options_.screenshotFile))
      exitCode_ = kExitFailure;
    if (!options_.panoramaFile.empty() && !SaveLevelPanorama(options_.panoramaFile)) exitCode_ = kExitFailure;
  }

  int exitCode() const { return exitCode_; }
  long long frames() { return runtime_.clock().frameCount; }

 private:
  /// The replay's verdict and the final state.
  void Summarise() {
    if (replay_) {
      // Every checksum in the file must have been compared: a run cut short, or a file without
      // checksums, proves nothing.
      const std::size_t compared = std::min(checksums_.size(), replay_->checksums.size());
      std::printf("replay played %zu frames, %zu checksums matched\n", replay_->frames.size(), compared);
      if (compared == 0 || compared < replay_->checksums.size()) {
        std::fprintf(stderr, "replay compared %zu of its %zu checksums\n", compared, replay_->checksums.size());
        exitCode_ = kExitReplayDiverged;
      }
    }
    std::printf("final state %08x\n", StateChecksum(runtime_));
  }

  AppOptions options_;
  std::optional<ReplayFile> replay_;
  bool headless_;
  std::string first_;
  SteadyClock::time_point launched_;
  int checksumEvery_;
  Runtime runtime_;
  std::optional<Display> display_;
  std::optional<RenderModule> render_;
  std::optional<UiRenderer> ui_;
  std::optional<InputChain> input_;
  HttpPollModule http_;
  PhysicsWorld physics_;
  AudioDeviceWatch audioWatch_;
  std::optional<ScreenshotKey> screenshots_;

  LevelResultReporter reporter_;
  VehicleTrace trace_;
  std::vector<std::uint32_t> checksums_;
  int exitCode_ = 0;
  int frame_ = 0;
  int resultFrame_ = 0;
  long long lastShown_ = -1;
  PictureMotion motion_;
  bool diverged_ = false;
  SteadyClock::time_point last_ = SteadyClock::now();
};

/// Reads `file` with T::Load when one is named; one that cannot be read is reported (false).
template <class T>
bool LoadNamed(const std::string& file, std::optional<T>& into) {
  if (file.empty()) return true;
  try {
    into = T::Load(file);
  } catch (const std::exception& e) {
    UsageError(e.what());
    return false;
  }
  return true;
}

/// True when `name` is a scene file of the assets folder ("tests/mechanisms" included).
bool SceneExists(const std::filesystem::path& assetsDir, const std::string& name) {
  std::error_code error;
  return IsSafeAssetName(name) && std::filesystem::is_regular_file(assetsDir / "scenes" / (name + ".json"), error);
}

/// Ends a run without taking it apart: everything worth keeping is written once the services are
/// released and the output flushed. Taking the scenes, textures and physics apart piece by piece
/// would only cost a headless run time, and the browser's page stays as it is.
void EndLeavingRunStanding(GameRun& run) {
  std::printf("frames: %lld\n", run.frames());
  ReleaseServices();
  std::fflush(nullptr);
}

}  // namespace

int RunGame(const AppOptions& options) {
  const auto launched = SteadyClock::now();
  std::optional<ReplayFile> replay;
  std::optional<AutopilotPlan> plan;
  if (!LoadNamed(options.replayFile, replay) || !LoadNamed(options.autopilotPlan, plan)) return kExitUsage;
  const bool headless = options.headless || replay.has_value() || !options.panoramaFile.empty();
  QuitSignal::Install();
  if (headless) AudioDevice::StaySilentUnlessAsked();
  const UserFiles files = UserFiles::Find(options.dataDir);
  Random::Seed(replay ? replay->seed : options.seed);
  const AssetFolderChoice assets = FindGameAssets(options);
  if (assets.folder.empty()) {
    if (!options.assetsDir.empty()) return UsageError(assets.error);
    std::fprintf(stderr, "cookie-rover: %s\n", assets.error.c_str());
    return kExitFailure;
  }
  const std::filesystem::path& assetsDir = assets.folder;
  if (!SceneExists(assetsDir, options.scene))
    return UsageError("--scene " + Excerpt(options.scene) + ": no such scene");
  // A replay checks a recorded run: its data folder is a scratch one, not worth a disk sync.
  if (!ConfigureServices(options, files, assetsDir, replay.has_value())) return kExitUsage;
  // Headless runs say where they read from, so a packager can see an installation use its own assets.
  if (headless) std::printf("assets: %s\n", assetsDir.c_str());
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  std::string first = options.level ? std::to_string(*options.level)
                                    : (replay && options.scene == "StartScene" ? replay->scene : options.scene);
  auto run = std::make_unique<GameRun>(options, std::move(replay), plan, headless, files, assetsDir, std::move(first),
                                       launched);
  if (run->Start()) {
    GameRun* running = run.get();
    // In the browser the loop never comes back here: its run ends in the second function, standing.
    MainLoop::Run([running] { return running->Frame(); },
                  [running, headless] {
                    running->Finish();
                    const bool browser = MainLoop::PacedByPlatform();
                    if (!headless && !browser) return;
                    EndLeavingRunStanding(*running);
                    if (!browser) std::_Exit(running->exitCode());
                  },
                  headless);
  }
  const int exitCode = run->exitCode();
  const long long frames = run->frames();
  run.reset();
  std::printf("frames: %lld\n", frames);
  ReleaseServices();
  return exitCode;
}

}  // namespace cr
