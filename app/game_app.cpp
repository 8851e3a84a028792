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
#include "app/best_run_checks.h"
#include "app/exit_codes.h"
#include "app/frame_pacer.h"
#include "app/level_panorama.h"
#include "app/level_result_reporter.h"
#include "app/probe_driver.h"
#include "app/run_verifier.h"
#include "app/screenshot_key.h"
#include "app/user_files.h"
#include "app/vehicle_trace.h"
#include "app/window_settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_device_watch.h"
#include "engine/core/asset_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/quit_signal.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_module.h"
#include "engine/input/input_recorder.h"
#include "engine/input/replay_file.h"
#include "engine/input/run_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/state_checksum.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/http_poll_module.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/services/settings.h"
#include "engine/ui/ui_renderer.h"
#include "game/common/audio_manager.h"
#include "game/common/player_settings.h"
#include "game/flow/game_settings.h"
#include "game/level/best_runs.h"
#include "game/level/game_layers.h"
#include "game/register.h"
#include "game/vehicle/rover_pose_recorder.h"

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
  BestRuns::SetFolder(files.preferences.parent_path());
  return true;
}

/// A verification plays a run as if on a fresh installation that keeps nothing: the player's
/// progress, settings and analytics are neither read nor written.
void ConfigureVerification(const std::filesystem::path& assetsDir) {
  Settings::SetCurrent(Settings());
  auto table = std::make_unique<Localisation>(assetsDir / "localisation/strings.json");
  table->SetLanguage("English");
  Localisation::SetCurrent(std::move(table));
  Preferences::SetCurrent(Preferences::InMemory());
  GameSettings::Current() = {};
  BestRuns::SetFolder({});
  AnalyticsSink::SetCurrent(AnalyticsSink::Null());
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

struct RunResult {
  int exitCode = 0;
  std::vector<std::uint32_t> checksums;
  /// The first second whose checksum differed from the replay's (1-based); 0 when none did.
  std::size_t divergedSecond = 0;
  /// The last level result handed over.
  std::optional<LevelResultReporter::Result> result;
};

using SteadyClock = std::chrono::steady_clock;

/// Whether the picture moves: one that changed on nearly every one of the last frames drawn moves;
/// one that changes now and then (a still map, an idle animation stepping a pixel) is still, and
/// the loop then waits for input for up to FramePacer::kStillWait frames' time between frames
/// drawn, or FramePacer::kLongStillWait when the last frame drawn changed nothing, instead of
/// drawing at the full rate a picture that hardly changes. Counted in frames, not seconds, so that
/// a picture that starts moving while frames are slow is seen to move. Input makes it move at once.
class PictureMotion {
 public:
  void Drawn(bool changed) { changed_[next_++ % changed_.size()] = changed; }
  void Touched(SteadyClock::time_point at) { touched_ = at; }
  /// The frames the next one may wait for.
  int Wait(SteadyClock::time_point now) const {
    if (now - touched_ < kAfterInput || std::count(changed_.begin(), changed_.end(), true) >= kMovingFrames) return 1;
    return changed_[(next_ + changed_.size() - 1) % changed_.size()] ? FramePacer::kStillWait
                                                                     : FramePacer::kLongStillWait;
  }

 private:
  static constexpr std::chrono::milliseconds kAfterInput{500};
  static constexpr long kMovingFrames = 5;
  std::array<bool, 6> changed_{true, true, true, true, true, true};
  std::size_t next_ = 0;
  SteadyClock::time_point touched_{};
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

/// The kept run --verify judges, read and checked against this build before it is played.
std::optional<ReplayFile> RunToVerify(const std::string& file, int& exitCode) {
  try {
    ReplayFile run = ReplayFile::Load(file);
    if (const std::optional<std::string> refusal = RunVerifier(run).RefuseBuild()) {
      std::printf("%s\n", refusal->c_str());
      exitCode = kExitReplayDiverged;
      return std::nullopt;
    }
    return run;
  } catch (const std::exception& e) {
    std::printf("refused: %s\n", e.what());
    exitCode = kExitReplayDiverged;
    return std::nullopt;
  }
}

/// --verify's verdict on a run that was played: the line, and the exit status.
int Judge(const ReplayFile& run, const RunResult& played, const Runtime& runtime) {
  const RunVerifier verifier(run);
  std::optional<std::string> refusal;
  if (played.divergedSecond > 0) {
    refusal = RunVerifier::RefuseDiverged(played.divergedSecond);
  } else if (played.exitCode != kExitOk) {
    refusal = "refused: its playback did not compare all of its checksums";
  } else {
    refusal = verifier.RefuseClaims(played.result, runtime.FindObjectOfType<RoverPoseRecorder>());
  }
  std::printf("%s\n", refusal ? refusal->c_str() : RunVerifier::Proven(played.result).c_str());
  return refusal ? kExitReplayDiverged : kExitOk;
}

/// One run of the game: the runtime and its modules (torn down in the reverse order) and the state
/// of its frames. It lives on the heap: in the browser the main loop outlives RunGame's stack.
class GameRun {
 public:
  struct Setup {
    const AppOptions& options;
    std::optional<ReplayFile> replay;
    const std::optional<AutopilotPlan>& plan;
    bool headless;
    bool verifying;
    const UserFiles& files;
    const std::filesystem::path& assetsDir;
    std::string first;
    std::uint64_t seed;
    SteadyClock::time_point launched;
  };

  explicit GameRun(Setup setup)
      : options_(setup.options),
        replay_(std::move(setup.replay)),
        headless_(setup.headless),
        verifying_(setup.verifying),
        first_(std::move(setup.first)),
        seed_(setup.seed),
        launched_(setup.launched),
        checksumEvery_(replay_ ? replay_->checksumEvery : 60),
        runtime_(RuntimeOptions{.assetsDir = setup.assetsDir}),
        // A window's frames wait for the real clock, or for input while the picture is still.
        // (In the browser nothing may wait: its refreshes pace the frames, see Frame.)
        pacer_(runtime_.clock().fixedDeltaTime, [this](double seconds) {
          if (MainLoop::PacedByPlatform()) return;
          if (input_->WaitForInput(std::chrono::duration<double>(seconds))) motion_.Touched(SteadyClock::now());
        }) {
    const AppOptions& options = setup.options;
    const bool panorama = !options.panoramaFile.empty();
    // Headless runs draw only when a screenshot is wanted: replays then run as fast as physics allows.
    if (!headless_ || !options.screenshotFile.empty()) {
      DisplayOptions shown = WindowSettings::Options(options, headless_);
      shown.icon = setup.assetsDir / "art/icon/cookie-rover.svg";
      display_.emplace(shown);
      if (!headless_) std::printf("renderer: %s\n", display_->rendererName().c_str());
      render_.emplace(*display_);
      ui_.emplace(*render_);
    }
    std::optional<ProbeDriver> probe;
    if (const auto kind = ProbeDriver::KindNamed(options.probe); kind && !replay_) probe.emplace(*kind, seed_);
    input_.emplace(headless_, replay_ ? &*replay_ : nullptr, options.autopilot && !replay_, std::move(probe),
                   !options.recordFile.empty());
    if (setup.plan) input_->autopilot().SetPlan(*setup.plan);
    if (SdlInput* devices = input_->devices()) {
      devices->LoadMappings(setup.files.dataMappings);
      devices->LoadMappings(setup.files.configMappings);
    }
    if (display_) screenshots_.emplace(*display_, setup.files.screenshots, "Cookie Rover");
    runtime_.AddModule(input_->module());
    runtime_.AddModule(audioWatch_);
    if (!verifying_) {
      // The run since the last scene load, which the results screen keeps when it is a level's best.
      runRecorder_.emplace([this] { return StateChecksum(runtime_); });
      runtime_.AddModule(*runRecorder_);
    }
    if (!verifying_ && !replay_ && !panorama) {
      // A game played for real trusts only the best runs that prove themselves.
      std::error_code error;
      checks_.emplace(std::filesystem::read_symlink("/proc/self/exe", error),
                      std::filesystem::absolute(setup.assetsDir));
      runtime_.AddModule(*checks_);
    }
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

  /// Loads the first scene; false (exit code kExitFailure) when it does not load.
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

  /// One frame; false when the run is over. Where the platform paces the loop (the browser's
  /// refreshes), a refresh that comes before the next frame is due runs none.
  bool Frame() {
    const int wait = motion_.Wait(SteadyClock::now());
    if (!headless_ && MainLoop::PacedByPlatform() && !pacer_.Due(wait)) return true;
    ++frame_;
    if (runtime_.QuitRequested() || QuitSignal::Received() || (options_.frames != 0 && frame_ > options_.frames))
      return false;
    if (replay_ && input_->queued() == 0) return false;
    // A headless driven run ends two seconds after its level's result, with the results shown.
    if (headless_ && (options_.autopilot || !options_.probe.empty()) && resultFrame_ && frame_ > resultFrame_ + 120)
      return false;
    // Every frame is one fixed step, headless or not, so that a run played in a window replays
    // exactly: the pacer catches up on the real clock with frames it does not draw.
    // (The browser gives each refresh one frame and draws it: a refresh is the picture's chance.)
    const bool draw = headless_ || pacer_.WaitForFrame(wait) || MainLoop::PacedByPlatform();
    runtime_.Frame(runtime_.clock().fixedDeltaTime, draw);
    if (display_ && !display_->headless()) WindowSettings::FollowKeys();
    if (screenshots_) screenshots_->AfterFrame();
    if (frame_ == 1 && !headless_)
      std::printf("first frame shown %.0f ms after launch\n",
                  std::chrono::duration<double, std::milli>(SteadyClock::now() - launched_).count());
    if (reporter_.Check() && !resultFrame_) resultFrame_ = frame_;
    if (options_.trace) trace_.AfterFrame(frame_);
    if (frame_ % checksumEvery_ == 0) {
      const std::uint32_t sum = StateChecksum(runtime_);
      const std::size_t second = result_.checksums.size();
      result_.checksums.push_back(sum);
      if (replay_ && second < replay_->checksums.size() && replay_->checksums[second] != sum) {
        std::fprintf(stderr, "replay diverged in second %zu (frame %d)\n", second + 1, frame_);
        result_.exitCode = kExitReplayDiverged;
        result_.divergedSecond = second + 1;
        return false;
      }
    }
    if (headless_ || !draw) return true;
    const long long shown = render_ ? render_->presentedFrames() : frame_;
    motion_.Drawn(shown != lastShown_);
    lastShown_ = shown;
    return true;
  }

  /// After the last frame: the replay's verdict (unless it diverged), then what the run was asked to write.
  void Finish() {
    result_.result = reporter_.last();
    if (!result_.divergedSecond) Summarise();
    exitCode_ = verifying_ ? Judge(*replay_, result_, runtime_) : result_.exitCode;
    if (const auto* recorded = input_->recorded()) {
      const ReplayFile file{first_, seed_, checksumEvery_, *recorded, result_.checksums};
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
      const std::size_t compared = std::min(result_.checksums.size(), replay_->checksums.size());
      std::printf("replay played %zu frames, %zu checksums matched\n", replay_->frames.size(), compared);
      if (compared == 0 || compared < replay_->checksums.size()) {
        std::fprintf(stderr, "replay compared %zu of its %zu checksums\n", compared, replay_->checksums.size());
        result_.exitCode = kExitReplayDiverged;
      }
    }
    std::printf("final state %08x\n", StateChecksum(runtime_));
  }

  AppOptions options_;
  std::optional<ReplayFile> replay_;
  bool headless_;
  bool verifying_;
  std::string first_;
  std::uint64_t seed_;
  SteadyClock::time_point launched_;
  int checksumEvery_;
  Runtime runtime_;
  std::optional<Display> display_;
  std::optional<RenderModule> render_;
  std::optional<UiRenderer> ui_;
  std::optional<InputChain> input_;
  HttpPollModule http_;
  PhysicsWorld physics_;
  std::optional<RunRecorder> runRecorder_;
  std::optional<BestRunChecks> checks_;
  AudioDeviceWatch audioWatch_;
  std::optional<ScreenshotKey> screenshots_;

  FramePacer pacer_;
  PictureMotion motion_;
  long long lastShown_ = -1;
  LevelResultReporter reporter_;
  VehicleTrace trace_;
  RunResult result_;
  int exitCode_ = 0;
  int frame_ = 0;
  int resultFrame_ = 0;
};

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
  const bool verifying = !options.verifyFile.empty();
  std::optional<ReplayFile> replay;
  std::optional<AutopilotPlan> plan;
  if (verifying) {
    int refused = kExitOk;
    replay = RunToVerify(options.verifyFile, refused);
    if (!replay) return refused;
  }
  if (!LoadNamed(options.replayFile, replay) || !LoadNamed(options.autopilotPlan, plan)) return kExitUsage;
  const bool panorama = !options.panoramaFile.empty();
  const bool headless = options.headless || replay.has_value() || panorama;
  QuitSignal::Install();
  if (headless) AudioDevice::StaySilentUnlessAsked();
  const UserFiles files = UserFiles::Find(options.dataDir);
  const std::uint64_t seed = replay ? replay->seed : options.seed;
  Random::Seed(seed);
  const AssetFolderChoice assets = FindGameAssets(options);
  if (assets.folder.empty()) {
    if (!options.assetsDir.empty()) return UsageError(assets.error);
    std::fprintf(stderr, "cookie-rover: %s\n", assets.error.c_str());
    return kExitFailure;
  }
  const std::filesystem::path& assetsDir = assets.folder;
  if (!SceneExists(assetsDir, options.scene))
    return UsageError("--scene " + Excerpt(options.scene) + ": no such scene");
  if (verifying) {
    ConfigureVerification(assetsDir);
    // Touches land where they did on the picture the run was played on.
    if (replay->screenWidth > 0) Screen::SetSize(replay->screenWidth, replay->screenHeight);
    // A replay checks a recorded run: its data folder is a scratch one, not worth a disk sync.
  } else if (!ConfigureServices(options, files, assetsDir, replay.has_value())) {
    return kExitUsage;
  }
  // Headless runs say where they read from, so a packager can see an installation use its own assets.
  if (headless) std::printf("assets: %s\n", assetsDir.c_str());
  RegisterAllTypes(TypeRegistry::Current());
  SetupGameLayers();
  std::string first = options.level && !verifying
                          ? std::to_string(*options.level)
                          : (replay && options.scene == "StartScene" ? replay->scene : options.scene);
  auto run = std::make_unique<GameRun>(GameRun::Setup{options, std::move(replay), plan, headless, verifying, files,
                                                      assetsDir, std::move(first), seed, launched});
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
