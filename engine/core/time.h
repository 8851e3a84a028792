#pragma once

namespace cr {

/// The engine's clocks, read anywhere during a frame. Headless runs advance exactly one fixed step
/// (1/60 s) per frame, so they are deterministic.
class Time {
 public:
  /// Scaled frame time in seconds; inside OnPhysicsStep it is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  /// Game clock: scaled seconds since the runtime started.
  static float time();
  static double timeAsDouble();
  /// Scaled seconds since the last single-scene load (additive loads do not reset it).
  static float timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long long frameCount();
  /// Fixed steps run in this frame so far (one a frame when the frame is one fixed step long).
  static int fixedStepsThisFrame();
};

/// The clock state a runtime owns; Time reads the current runtime's.
struct Clock {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 1.0 / 60.0;
  double time = 0;
  double levelLoadTime = 0;
  double timeScale = 1;
  long long frameCount = 0;
  int fixedStepsThisFrame = 0;
  bool inPhysicsStep = false;
};

}  // namespace cr
