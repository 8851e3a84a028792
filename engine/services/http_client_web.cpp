// The browser's HttpClient: requests go through emscripten's fetch (XMLHttpRequest), so the browser's
// own rules hold — TLS, redirects, and CORS: a host that does not allow this page's origin ends as a
// ConnectionError, as an unreachable one would. The browser calls back between frames; the outcome
// is handed over in the next Poll, as on the desktop.
#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>

#include "engine/services/http_client.h"

namespace cr {
namespace {

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

struct Transfer {
  std::shared_ptr<HttpRequest> request;
  /// Name, value, ..., then null: the form fetch takes.
  std::vector<std::string> headerText;
  std::vector<const char*> headerList;
  emscripten_fetch_t* fetch = nullptr;
  bool ended = false;
  HttpResult result = HttpResult::Pending;
  long status = 0;
  std::string body;
  std::string error;
};

void Ended(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  transfer->ended = true;
  transfer->status = fetch->status;
  const auto bytes = static_cast<std::size_t>(fetch->numBytes);
  if (bytes > HttpClient::kMaxBodyBytes) {
    transfer->result = HttpResult::ConnectionError;
    transfer->error = "response body too large";
  } else if (fetch->status == 0) {
    transfer->result = HttpResult::ConnectionError;
    transfer->error = fetch->statusText[0] != '\0' ? fetch->statusText : "no response (network or CORS)";
  } else {
    if (fetch->data && bytes > 0) transfer->body.assign(fetch->data, bytes);
    transfer->result = fetch->status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    if (fetch->status >= 400) transfer->error = "HTTP status " + std::to_string(fetch->status);
  }
  transfer->fetch = nullptr;
  emscripten_fetch_close(fetch);
}

void Finish(Transfer& transfer) {
  HttpRequest& request = *transfer.request;
  request.status = transfer.status;
  request.result = transfer.result;
  request.error = std::move(transfer.error);
  if (request.result != HttpResult::ConnectionError) request.body = std::move(transfer.body);
  request.done->Complete();
}

void Fail(HttpRequest& request, std::string why) {
  request.body.clear();
  request.error = std::move(why);
  request.result = HttpResult::ConnectionError;
  request.done->Complete();
}

}  // namespace

struct HttpClient::Impl {
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> refused;  // finished by the next Poll
};

HttpClient& HttpClient::Current() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (auto& transfer : impl_->transfers) {
    if (transfer->fetch) emscripten_fetch_close(transfer->fetch);  // cancels it; no callback follows
    Fail(*transfer->request, "request aborted");
  }
  for (auto& [request, why] : impl_->refused) Fail(*request, std::move(why));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpHeaders headers, HttpTimeouts timeouts) {
  auto request = std::make_shared<HttpRequest>();
  request->url = std::move(url);
  auto refuse = [&](std::string why) {
    impl_->refused.emplace_back(request, std::move(why));
    return request;
  };
  if (request->url.empty()) return refuse("empty URL");
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  for (auto& [name, value] : headers) {
    if (name.empty() || name.find(':') != std::string::npos || HoldsLineBreak(name) || HoldsLineBreak(value)) {
      return refuse("invalid request header \"" + name + "\"");
    }
    transfer->headerText.push_back(std::move(name));
    transfer->headerText.push_back(std::move(value));
  }
  for (const std::string& text : transfer->headerText) transfer->headerList.push_back(text.c_str());
  transfer->headerList.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.requestHeaders = transfer->headerList.data();
  attributes.timeoutMSecs = static_cast<unsigned long>(timeouts.total.count());
  attributes.userData = transfer.get();
  attributes.onsuccess = &Ended;
  attributes.onerror = &Ended;
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request->url.c_str());
  // A request the browser refuses at once may have ended (and been closed) inside the call.
  if (!transfer->ended) transfer->fetch = fetch;
  if (!fetch && !transfer->ended) return refuse("cannot start the transfer");
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  for (auto& [request, why] : std::exchange(impl_->refused, {})) Fail(*request, std::move(why));
  std::vector<std::unique_ptr<Transfer>> ended;
  std::erase_if(impl_->transfers, [&](std::unique_ptr<Transfer>& transfer) {
    if (!transfer->ended) return false;
    ended.push_back(std::move(transfer));
    return true;
  });
  for (auto& transfer : ended) Finish(*transfer);
}

}  // namespace cr
