#include <emscripten.h>

#include "engine/services/data_folder.h"

namespace cr {
namespace {

// The page mounts the data folders on IndexedDB (IDBFS) and fills them before the game starts; this
// copies them back. One copy runs at a time; a request meanwhile makes one more run after it.
EM_JS(void, PersistDataFolders, (), {
  var sync = Module.crDataSync || (Module.crDataSync = {running : false, again : false});
  function run() {
    sync.running = true;
    FS.syncfs(
        false, function(error) {
          if (error) console.warn("data folder: cannot be stored (" + error + ")");
          sync.running = false;
          if (sync.again) {
            sync.again = false;
            run();
          }
        });
  }
  if (sync.running) {
    sync.again = true;
  } else {
    run();
  }
});

}  // namespace

void DataFolder::Persist() { PersistDataFolders(); }

}  // namespace cr
