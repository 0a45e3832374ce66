// The browser build's addresses: the browser's own URL parser (web_fetch.js beside this file),
// the one its fetch and its new tabs read them with.
#include "platform/net/url.h"

#include <nlohmann/json.hpp>

extern "C" {
int redline_url_parse(const char* text, const char* base);
int redline_url_parse_on_page(const char* text);
void redline_url_answer(char* out, int size);
}

namespace redline {
namespace {

bool HasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The browser keeps a path percent-encoded; a "%" that starts no escape stays as it is.
std::string Decoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int hi = s[i] == '%' && i + 2 < s.size() ? Hex(s[i + 1]) : -1;
        const int lo = hi >= 0 ? Hex(s[i + 2]) : -1;
        if (lo >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The parts of the address the browser parsed last, as redline_url_parse answered (its length).
std::optional<Url> Answer(int length) {
    if (length < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    redline_url_answer(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    const nlohmann::json parts = nlohmann::json::parse(text, nullptr, false);
    if (!parts.is_array() || parts.size() != 5) return std::nullopt;
    for (const auto& part : parts)
        if (!part.is_string()) return std::nullopt;
    Url out;
    out.scheme = parts[0].get<std::string>();
    out.host = parts[1].get<std::string>();
    out.path = Decoded(parts[2].get<std::string>());
    out.query = parts[3].get<std::string>();
    out.text = parts[4].get<std::string>();
    if (out.scheme.empty() || out.text.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
    if (text.empty() || HasNul(text)) return std::nullopt;
    const std::string owned(text);
    return Answer(redline_url_parse(owned.c_str(), nullptr));
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
    if (HasNul(base) || HasNul(reference) || reference.empty()) return std::nullopt;
    const std::string b(base), r(reference);
    // An address that is not one on its own resolves against nothing.
    if (!ParseUrl(b)) return std::nullopt;
    auto url = Answer(redline_url_parse(r.c_str(), b.c_str()));
    if (!url) return std::nullopt;
    return url->text;
}

std::string BundledDocumentsUrl() {
    auto url = Answer(redline_url_parse_on_page("remote"));
    return url ? url->text : std::string("remote");
}

}  // namespace redline
