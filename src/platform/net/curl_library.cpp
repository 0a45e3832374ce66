/*
 * Loads libcurl at run time and hands out a table of its functions. Curl() looks up the chosen
 * file name in a cache shared by all threads; the first request for a name opens the library,
 * binds its functions and initialises it. The outcome is kept under that name, failure included,
 * so a failed load is neither retried nor logged again.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/engine/log.h"

namespace redline::detail {
namespace {

template <class Function>
bool Bind(void* handle, const char* name, Function& slot) {
    // dlsym's object pointer to a function pointer: what POSIX guarantees to work.
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    return slot != nullptr;
}

std::string LastDlError() {
    const char* text = dlerror();
    return text ? text : "no reason given";
}

// The table goes into `table`. Never closed: the process keeps the library to the end, as it
// would a linked one.
LoadedCurl Open(const std::string& file, CurlApi& table) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, "cannot load " + file + " (" + LastDlError() + ")"};
    CurlApi api;
// For `global_init` this looks up "curl_global_init" and fills `api.global_init`. Closing is
// possible here because nothing in the library has been called yet.
#define REDLINE_CURL_BIND(name)                                                     \
    if (!Bind(handle, "curl_" #name, api.name)) {                                   \
        dlclose(handle);                                                            \
        return {nullptr, file + " is not a usable libcurl: it has no curl_" #name}; \
    }
    REDLINE_CURL_FUNCTIONS(REDLINE_CURL_BIND)
#undef REDLINE_CURL_BIND
    if (const CURLcode code = api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        return {nullptr, file + " did not start (" + api.easy_strerror(code) + ")"};
    // Filled only after every step succeeded, so a failed load leaves the caller's table
    // untouched.
    table = api;
    return {&table, {}};
}

struct Libraries {
    std::mutex mutex;
    std::string file = kCurlLibrary;
    std::map<std::string, LoadedCurl> loaded;
    // Map nodes stay in place when others are added, so those pointers remain valid.
    std::map<std::string, CurlApi> tables;  // what `loaded` points into
};
Libraries& Shared() {
    static Libraries libraries;
    return libraries;
}

}  // namespace

const LoadedCurl& Curl() {
    Libraries& l = Shared();
    // Held through Open(), so two threads cannot load the same file at once.
    std::lock_guard lock(l.mutex);
    auto found = l.loaded.find(l.file);
    if (found != l.loaded.end()) return found->second;
    const LoadedCurl& made = l.loaded.emplace(l.file, Open(l.file, l.tables[l.file])).first->second;
    if (!made.api) Log::Error("web fetches and addresses are off: " + made.error);
    return made;
}

// Takes effect at the next Curl(); references handed out earlier keep their library.
void SetCurlLibrary(std::string file) {
    Libraries& l = Shared();
    std::lock_guard lock(l.mutex);
    l.file = std::move(file);
}

}  // namespace redline::detail
