#include "platform/net/url.h"

#include <algorithm>
#include <memory>

#include "platform/engine/content.h"
#include "platform/net/curl_library.h"

namespace redline {
namespace {

using detail::CurlApi;

struct UrlDeleter {
    const CurlApi* curl;
    void operator()(CURLU* u) const { curl->url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// A fresh parser handle; null when libcurl cannot be loaded (Curl() has said why).
UrlHandle NewHandle() {
    const CurlApi* curl = detail::Curl().api;
    if (!curl) return {nullptr, {nullptr}};
    return {curl->url(), {curl}};
}

std::string Part(const UrlHandle& u, CURLUPart part, unsigned flags = 0) {
    const CurlApi* curl = u.get_deleter().curl;
    char* value = nullptr;
    if (curl->url_get(u.get(), part, &value, flags) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl->free(value);
    return out;
}

bool Set(const UrlHandle& u, const std::string& text) {
    return u.get_deleter().curl->url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) ==
           CURLUE_OK;
}

// A text with a NUL inside would be cut short by the C interface and read as something else.
bool HasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
    if (text.empty() || HasNul(text)) return std::nullopt;
    const UrlHandle u = NewHandle();
    if (!u || !Set(u, std::string(text))) return std::nullopt;
    Url out;
    out.scheme = Part(u, CURLUPART_SCHEME);
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.host = Part(u, CURLUPART_HOST);
    out.path = Part(u, CURLUPART_PATH, CURLU_URLDECODE);
    out.query = Part(u, CURLUPART_QUERY);
    out.text = Part(u, CURLUPART_URL);
    if (out.scheme.empty() || out.text.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
    if (HasNul(base) || HasNul(reference) || reference.empty()) return std::nullopt;
    const UrlHandle u = NewHandle();
    // Setting a URL on a handle that holds one resolves it as a reference against that one.
    if (!u || !Set(u, std::string(base)) || !Set(u, std::string(reference))) return std::nullopt;
    std::string out = Part(u, CURLUPART_URL);
    if (out.empty()) return std::nullopt;
    return out;
}

std::string BundledDocumentsUrl() {
    return FileUrl(ContentDir() / "remote");
}

}  // namespace redline
