// FileUrl: the same in both builds.
#include <cctype>

#include "platform/net/url.h"

namespace redline {

std::string FileUrl(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    const std::string text = absolute.generic_string();
    std::string out = "file://";
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Unsigned, because a negative char would break isalnum and the kHex index. Bytes outside the
    // plain set become two hex digits: a space, 0x20, turns into %20, and a UTF-8 letter of two
    // bytes into two escapes.
    for (unsigned char c : text) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace redline
