#include <emscripten.h>

#include "engine/services/preferences.h"
#include "engine/services/preferences_flush.h"

namespace cr {
namespace {

bool scheduled = false;

void FlushNow(void*) {
  scheduled = false;
  Preferences::Current().Flush();  // and the data folder goes to IndexedDB (DataFolder::Persist)
}

}  // namespace

void FlushSoonAfterChange() {
  if (scheduled) return;
  scheduled = true;
  emscripten_async_call(&FlushNow, nullptr, 0);  // after the running frame, before the next
}

}  // namespace cr
