/*
 * Each BeginFrame pulls one frame from the source, publishes it through Input and then passes
 * focus and quit on to the runtime, so whatever those calls trigger already reads the new frame.
 */
#include "engine/input/input_module.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"

namespace cr {

InputModule::InputModule() : devices_(std::make_unique<SdlInput>()), source_(devices_.get()) {}
// devices_ stays null here, as the caller owns the source.
InputModule::InputModule(InputSource& source) : source_(&source) {}
InputModule::~InputModule() { Input::Inject({}); }

void InputModule::BeginFrame() {
  Input::Inject(source_->NextFrame());
  const InputFrame& frame = Input::CurrentFrame();
  Runtime& runtime = Runtime::Current();
  if (frame.focusChange != FocusChange::None) runtime.NotifyFocusChanged(frame.focusChange == FocusChange::Gained);
  if (frame.quitRequested) runtime.RequestQuit();
}

}  // namespace cr
