#include "platform/device/links.h"

#include <algorithm>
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

// The address parser's normal form keeps $, backquotes, quotes, ;, |, <, >, parentheses, braces
// and backslashes as written. No shell sees the link, but xdg-open is a script handing it on to others:
// a link holding one of them is refused rather than trusted to every opener's quoting.
bool Plain(std::string_view text) {
    constexpr std::string_view kMarks = "-._~:/?#[]@&+,=%";
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               kMarks.find(c) != std::string_view::npos;
    });
}

}  // namespace

bool Links::Open(std::string_view link) {
    auto url = ParseUrl(link);
    if (!url || (url->scheme != "https" && url->scheme != "http" && url->scheme != "market")) {
        Log::Error("------- OpenURL refused \"" + std::string(link) +
                   "\": only https, http and market links open");
        return false;
    }
    if (!Plain(url->text)) {
        Log::Error("------- OpenURL refused \"" + std::string(link) +
                   "\": a link holds letters, digits and -._~:/?#[]@&+,=% only");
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
