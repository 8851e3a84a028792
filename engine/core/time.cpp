/*
 * Answers each time query from the Clock of the current runtime; no state is kept here, and
 * fractional values are narrowed to float except in timeAsDouble().
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace cr {
namespace {
const Clock& C() { return Runtime::Current().clock(); }
}  // namespace

float Time::deltaTime() {
  // Time scale applies inside a physics step too: at timeScale 0.5 a 1/60 s step reads as 1/120 s.
  const Clock& c = C();
  return static_cast<float>(c.inPhysicsStep ? c.fixedDeltaTime * c.timeScale : c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(C().fixedDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
// Subtracts in double before narrowing, so a short interval keeps its precision late in a long
// run.
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
float Time::timeScale() { return static_cast<float>(C().timeScale); }
void Time::SetTimeScale(float scale) { Runtime::Current().clock().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return C().frameCount; }
int Time::fixedStepsThisFrame() { return C().fixedStepsThisFrame; }

}  // namespace cr
