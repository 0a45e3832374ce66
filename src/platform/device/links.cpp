#include "platform/device/links.h"

#include <mutex>

#include "platform/device/sandbox.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"

namespace redline {
namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& Record() {
    static std::vector<std::string> links;
    return links;
}

}  // namespace

bool Links::Open(std::string_view link) {
    auto url = ParseUrl(link);
    if (!url || (url->scheme != "https" && url->scheme != "http" && url->scheme != "market")) {
        Log::Error("------- OpenURL refused \"" + std::string(link) +
                   "\": only https, http and market links open");
        return false;
    }
    Log::Debug("------- OpenURL " + url->text);
    {
        std::lock_guard lock(Lock());
        Record().push_back(url->text);
    }
    if (Sandbox::Get("links.open") != "browser") return true;
    return detail::HandOverLink(url->text);
}

std::vector<std::string> Links::Opened() {
    std::lock_guard lock(Lock());
    return Record();
}

void Links::ClearOpened() {
    std::lock_guard lock(Lock());
    Record().clear();
}

}  // namespace redline
