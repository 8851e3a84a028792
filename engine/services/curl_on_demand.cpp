// The libcurl functions the HTTP client calls, resolved from the library the first time one is
// called. Most runs make no request, and linking libcurl would load it and its TLS, SSH, LDAP,
// Kerberos and IDN libraries at every start: the dynamic linker's largest share of start-up.
// Without libcurl every call fails the way libcurl reports it, and requests end as connection
// errors.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

template <typename Function>
Function* Resolve(const char* name) {
  static void* const library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

}  // namespace

#define CR_RESOLVED(name) static auto* const real = Resolve<decltype(name)>(#name)

// libcurl's own signatures end in an enum before the "...": clang warns that an enum may be
// promoted, but CURLoption and CURLINFO are int-sized, so va_start reads them as they were passed.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) {
  CR_RESOLVED(curl_global_init);
  return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  CR_RESOLVED(curl_easy_init);
  return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
  CR_RESOLVED(curl_easy_cleanup);
  if (real) real(handle);
}

// libcurl reads the one argument after the option by the option's type range; so does this.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  CR_RESOLVED(curl_easy_setopt);
  if (!real) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = real(handle, option, va_arg(arguments, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = real(handle, option, va_arg(arguments, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    code = real(handle, option, va_arg(arguments, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = real(handle, option, va_arg(arguments, curl_off_t));
  } else {
    code = real(handle, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return code;
}

// Every CURLINFO takes a pointer to where the answer goes.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  CR_RESOLVED(curl_easy_getinfo);
  if (!real) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  const CURLcode code = real(handle, info, va_arg(arguments, void*));
  va_end(arguments);
  return code;
}

const char* curl_easy_strerror(CURLcode code) {
  CR_RESOLVED(curl_easy_strerror);
  return real ? real(code) : "libcurl is not installed";
}

CURLM* curl_multi_init() {
  CR_RESOLVED(curl_multi_init);
  return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  CR_RESOLVED(curl_multi_cleanup);
  return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
  CR_RESOLVED(curl_multi_add_handle);
  return real ? real(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
  CR_RESOLVED(curl_multi_remove_handle);
  return real ? real(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  CR_RESOLVED(curl_multi_perform);
  return real ? real(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  CR_RESOLVED(curl_multi_info_read);
  return real ? real(multi, queued) : nullptr;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  CR_RESOLVED(curl_slist_append);
  return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  CR_RESOLVED(curl_slist_free_all);
  if (real) real(list);
}

}  // extern "C"
