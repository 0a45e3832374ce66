#pragma once
// libcurl, opened when the game first needs it instead of linked: a run that fetches and parses no
// address (a headless race) starts without it and the thirty libraries it brings. The table's
// types come from curl.h, so a call through it is checked as a direct call would be.

#include <curl/curl.h>

#include <string>

namespace redline::detail {

// The functions of libcurl the game calls, by their names without "curl_".
#define REDLINE_CURL_FUNCTIONS(X) \
    X(global_init)                \
    X(easy_init)                  \
    X(easy_setopt)                \
    X(easy_getinfo)               \
    X(easy_strerror)              \
    X(easy_cleanup)               \
    X(multi_init)                 \
    X(multi_add_handle)           \
    X(multi_remove_handle)        \
    X(multi_perform)              \
    X(multi_info_read)            \
    X(multi_poll)                 \
    X(multi_wakeup)               \
    X(multi_cleanup)              \
    X(url)                        \
    X(url_set)                    \
    X(url_get)                    \
    X(url_cleanup)                \
    X(free)

struct CurlApi {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the member's name
#define REDLINE_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
    REDLINE_CURL_FUNCTIONS(REDLINE_CURL_FIELD)
#undef REDLINE_CURL_FIELD
};

inline constexpr const char* kCurlLibrary = "libcurl.so.4";

struct LoadedCurl {
    const CurlApi* api = nullptr;  // null when the library cannot be used
    std::string error;             // then why, naming the library
};

// The library's table, loaded and started (curl_global_init) on the first call and kept for the
// process. A library that cannot be loaded is tried once and logged once; every later call gets
// the same error at once.
[[nodiscard]] const LoadedCurl& Curl();

// The file Curl() loads from then on: kCurlLibrary unless a test names another.
void SetCurlLibrary(std::string file);

}  // namespace redline::detail
