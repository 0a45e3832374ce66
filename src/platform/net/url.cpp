/*
 * Reads and resolves addresses with libcurl's URL parser. ParseUrl and ResolveUrl each fill a
 * handle of their own, copy the parts out through Part and let UrlHandle free it, so no state
 * passes between calls. Failure comes back as an empty optional.
 */
#include "platform/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "platform/engine/content.h"

namespace redline {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Gives an empty string for a part that is absent or cannot be read. The text belongs to libcurl,
// so it is copied before curl_free.
std::string Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl_free(value);
    return out;
}

// A text with a NUL inside would be cut short by the C interface and read as something else.
bool HasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
    if (text.empty() || HasNul(text)) return std::nullopt;
    UrlHandle u(curl_url());
    if (!u) return std::nullopt;
    const std::string owned(text);
    // The flag admits schemes libcurl cannot transfer itself; a text with no scheme still fails.
    if (curl_url_set(u.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Url out;
    out.scheme = Part(u.get(), CURLUPART_SCHEME);
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.host = Part(u.get(), CURLUPART_HOST);
    // Only the path is decoded. The query stays encoded, so that an escaped "&" in a value is not
    // taken for a separator.
    out.path = Part(u.get(), CURLUPART_PATH, CURLU_URLDECODE);
    out.query = Part(u.get(), CURLUPART_QUERY);
    out.text = Part(u.get(), CURLUPART_URL);
    if (out.scheme.empty() || out.text.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
    if (HasNul(base) || HasNul(reference) || reference.empty()) return std::nullopt;
    UrlHandle u(curl_url());
    if (!u) return std::nullopt;
    const std::string b(base), r(reference);
    // The base must be a full address by itself. With a base path of /a/b, the reference "c" gives
    // /a/c.
    if (curl_url_set(u.get(), CURLUPART_URL, b.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    // Setting a URL on a handle that holds one resolves it as a reference against that one.
    if (curl_url_set(u.get(), CURLUPART_URL, r.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    std::string out = Part(u.get(), CURLUPART_URL);
    if (out.empty()) return std::nullopt;
    return out;
}

std::string BundledDocumentsUrl() {
    return FileUrl(ContentDir() / "remote");
}

}  // namespace redline
