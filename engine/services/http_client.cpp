#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace cr {
namespace {

constexpr char kBodyTooLarge[] = "response body too large";
// Loading the CA bundle file costs tens of milliseconds per new connection inside
// curl_multi_perform (a frame hitch); the hashed folder is looked up per certificate instead.
constexpr char kCertificateFolder[] = "/etc/ssl/certs";
constexpr long kMaxRedirects = 5;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

struct Transfer {
  Transfer(std::shared_ptr<HttpRequest> forRequest, CURL* handle) : request(std::move(forRequest)), easy(handle) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // Only after the handle has left the multi handle.
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  std::shared_ptr<HttpRequest> request;
  CURL* easy;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // a short count aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Everything but the URL and headers; false when libcurl refuses an option.
bool Configure(Transfer& transfer, const HttpTimeouts& timeouts) {
  CURL* easy = transfer.easy;
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, HttpClient::RedirectProtocols(transfer.request->url));
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  set(CURLOPT_CAPATH, kCertificateFolder);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
  // A server that stops sending ends the transfer instead of leaving it pending for ever.
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<std::int64_t>(1, timeouts.stall.count() / 1000)));
  set(CURLOPT_ACCEPT_ENCODING, "");
  // Refuses a declared oversized body before any of it arrives; AppendBody catches the rest.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
  set(CURLOPT_WRITEFUNCTION, &AppendBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set(CURLOPT_ERRORBUFFER, transfer.errorText);
  return ok;
}

}  // namespace

struct HttpClient::Impl {
  struct Refused {
    std::shared_ptr<HttpRequest> request;
    std::string why;
  };

  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  std::vector<Refused> refused;  // finished by the next Poll

  static void Fail(HttpRequest& request, std::string why) {
    request.body.clear();
    request.error = std::move(why);
    request.result = HttpResult::ConnectionError;
    request.done->Complete();
  }

  static void Finish(Transfer& transfer, CURLcode code) {
    HttpRequest& request = *transfer.request;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.status);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return Fail(request, kBodyTooLarge);
    if (code != CURLE_OK) {
      return Fail(request, transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code));
    }
    request.body = std::move(transfer.body);
    if (request.status >= 400) {
      request.error = "HTTP status " + std::to_string(request.status);
      request.result = HttpResult::ProtocolError;
    } else {
      request.result = HttpResult::Success;
    }
    request.done->Complete();
  }
};

const char* HttpClient::RedirectProtocols(std::string_view url) {
  // Case-insensitive, as URL schemes are.
  const bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) == b;
                      });
  return secure ? "https" : "http,https";
}

HttpClient& HttpClient::Current() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (auto& [easy, transfer] : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, easy);
    Impl::Fail(*transfer->request, "request aborted");
  }
  impl_->transfers.clear();
  for (Impl::Refused& refused : impl_->refused) Impl::Fail(*refused.request, std::move(refused.why));
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpHeaders headers, HttpTimeouts timeouts) {
  auto request = std::make_shared<HttpRequest>();
  request->url = std::move(url);
  auto refuse = [&](std::string why) {
    impl_->refused.push_back({request, std::move(why)});
    return request;
  };
  if (request->url.empty()) return refuse("empty URL");
  if (impl_->multi == nullptr) {  // libcurl is loaded by the first request, not at start-up
    InitCurlOnce();
    impl_->multi = curl_multi_init();
  }
  if (impl_->multi == nullptr) return refuse("HTTP is unavailable");
  for (const auto& [name, value] : headers) {
    // A line break would smuggle further header lines into the request.
    if (name.empty() || name.find(':') != std::string::npos || HoldsLineBreak(name) || HoldsLineBreak(value)) {
      return refuse("invalid request header \"" + name + "\"");
    }
  }

  CURL* easy = curl_easy_init();
  if (easy == nullptr) return refuse("cannot create a transfer");
  auto transfer = std::make_unique<Transfer>(request, easy);
  for (const auto& [name, value] : headers) {
    // "Name:" with nothing after it would remove the header; "Name;" sends it empty.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* appended = curl_slist_append(transfer->headers, line.c_str());
    if (appended == nullptr) return refuse("out of memory");
    transfer->headers = appended;
  }
  if (!Configure(*transfer, timeouts) || curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str()) != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers) != CURLE_OK) {
    return refuse("cannot set up a request for \"" + request->url + "\"");
  }
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) return refuse("cannot start the transfer");
  impl_->transfers.emplace(easy, std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  for (Impl::Refused& refused : std::exchange(impl_->refused, {})) {
    Impl::Fail(*refused.request, std::move(refused.why));
  }
  if (impl_->transfers.empty()) return;

  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message belongs to the handle: read it before the handle is removed.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto node = impl_->transfers.extract(easy);
    curl_multi_remove_handle(impl_->multi, easy);
    if (node) Impl::Finish(*node.mapped(), code);
  }
}

}  // namespace cr
