#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/async_signal.h"

namespace cr {

/// How a request ended.
enum class HttpResult {
  Pending,          ///< still in flight
  Success,          ///< a response with a status below 400
  ConnectionError,  ///< no usable response: bad URL, DNS, refused, TLS, time-out, body too large, aborted
  ProtocolError,    ///< a response with status 400 or above
};

/// One GET request. The client fills in the outcome during the Poll in which the transfer ends and
/// completes `done` at the same time, so `co_await request->done` resumes a routine afterwards.
struct HttpRequest {
  /// True once the outcome is known; the same moment `done` completes.
  bool IsDone() const { return result != HttpResult::Pending; }

  /// The URL as given to Get.
  std::string url;
  HttpResult result = HttpResult::Pending;
  /// HTTP status of the last response; 0 when none arrived.
  long status = 0;
  /// The response body (also for a ProtocolError); empty for a ConnectionError.
  std::string body;
  /// Why the request failed, for the debug log; empty on success.
  std::string error;
  /// Completed together with the outcome; a routine awaits it.
  AsyncSignalPtr done = std::make_shared<AsyncSignal>();
};

/// Extra request headers, name and value, sent in this order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Time limits of one request.
struct HttpTimeouts {
  /// Limit on connecting (DNS, TCP and TLS handshakes).
  std::chrono::milliseconds connect{10'000};
  /// Limit on the whole transfer; zero for none.
  std::chrono::milliseconds total{30'000};
  /// Limit on receiving nothing at all, in whole seconds (at least one).
  std::chrono::milliseconds stall{10'000};
};

/// Non-blocking HTTP(S) client over one libcurl multi handle. Nothing happens between calls: the main
/// loop calls Poll once a frame, which moves every transfer on and finishes the ones that ended.
/// TLS peers are verified against the system certificate folder. Redirects are followed (http and
/// https only; never from https down to http).
class HttpClient {
 public:
  /// Bodies above this size end the transfer as a ConnectionError, "response body too large".
  static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

  HttpClient();
  /// The process-wide client the game's requests use; HttpPollModule moves it on each frame.
  static HttpClient& Current();
  /// Aborts the transfers still running; their requests end as ConnectionError, "request aborted".
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url` with extra request headers. A request that cannot start (empty URL, a
  /// header holding a line break) is not sent; it ends as a ConnectionError in the next Poll — never
  /// inside Get, so that every request completes the same way.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {}, HttpTimeouts timeouts = {});

  /// Moves every transfer on without blocking and finishes the ones that ended.
  void Poll();

  /// The schemes a redirect from `url` may lead to: "https" alone from an https URL.
  static const char* RedirectProtocols(std::string_view url);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cr
