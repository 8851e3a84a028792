/*
 * An empty hook: here changes wait for an explicit Flush.
 */
#include "engine/services/preferences_flush.h"

namespace cr {

void FlushSoonAfterChange() {}

}  // namespace cr
