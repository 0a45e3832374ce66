// Any bytes as a link from a remote document, handed to Links::Open (recorded, no browser starts).
// A link that is handed over is an https, http or market address in the normal form libcurl's
// parser writes, and reads again as one; it cannot pass for an option, and holds no blank, no
// control character and none of the marks a shell reads as syntax.
//
// fuzz-links: redline_platform

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/links.h"
#include "platform/device/sandbox.h"
#include "platform/engine/log.h"
#include "platform/net/url.h"

using namespace redline;

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Log::SetStderrLevel(LogLevel::Off);
        Sandbox::Clear();  // links.open unset: recorded only
        return true;
    }();
    (void)once;
    Log::Clear();
    Links::ClearOpened();
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const bool opened = Links::Open(link);
    const auto handed = Links::Opened();
    Check(handed.size() == (opened ? 1u : 0u));
    if (!opened) return 0;
    // What the opener gets, and the same text as the opener reads it again: an allowed link.
    const std::string& text = handed.front();
    const auto url = ParseUrl(text);
    const auto again = url ? ParseUrl(url->text) : std::nullopt;
    for (const auto* u : {&url, &again}) {
        Check(u->has_value());
        const Url& read = **u;
        Check(read.scheme == "https" || read.scheme == "http" || read.scheme == "market");
        Check(read.text.rfind(read.scheme + ":", 0) == 0);
        for (char c : read.text)
            Check(std::isalnum(static_cast<unsigned char>(c)) ||
                  std::string_view("-._~:/?#[]@&+,=%").find(c) != std::string_view::npos);
    }
    Check(text.rfind(url->scheme + ":", 0) == 0);
    return 0;
}
