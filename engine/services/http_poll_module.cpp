/*
 * Passes the start of each frame to whichever HttpClient is current.
 */
#include "engine/services/http_poll_module.h"

#include "engine/services/http_client.h"

namespace cr {

void HttpPollModule::BeginFrame() { HttpClient::Current().Poll(); }

}  // namespace cr
