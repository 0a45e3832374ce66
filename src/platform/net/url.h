#pragma once
// Web addresses as the build's own fetch reads them, so that what the game checks is what a fetch
// or a browser would use: libcurl's parser on the desktop (url.cpp), the browser's URL in the
// browser build (browser/url.cpp). The scheme, host and path of an absolute address, the address
// written out again in its normal form, and a reference resolved against a base address.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace redline {

struct Url {
    std::string scheme;  // lower case
    std::string host;    // empty for file addresses
    std::string path;    // percent-decoded
    std::string query;   // without the "?"
    std::string text;    // the whole address, written out again
};

// Any scheme is accepted, "market" included; nullopt when `text` is not an absolute address.
[[nodiscard]] std::optional<Url> ParseUrl(std::string_view text);
// `reference` (absolute or relative) read against `base`, as a browser resolves a link.
[[nodiscard]] std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference);
// "file://" address of a local path (made absolute, percent-encoded).
[[nodiscard]] std::string FileUrl(const std::filesystem::path& path);
// Where the bundled remote documents (content/remote) are read from: their file address on the
// desktop; in the browser build the folder "remote" beside the page, which is served with it.
[[nodiscard]] std::string BundledDocumentsUrl();

}  // namespace redline
