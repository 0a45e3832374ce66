#pragma once
// The content files as shipped, built into the program: the build turns every content/*.json into
// a generated source holding its text (tools/embed_content.cmake), so that a missing or broken file
// on disk falls back to exactly the shipped game. Read through ShippedContent() in content.h.

#include <span>
#include <string_view>

namespace redline {

struct ShippedFile {
    std::string_view name;  // "bikes.json"
    std::string_view text;  // the file's bytes
};

// Every shipped file, by name in alphabetical order.
[[nodiscard]] std::span<const ShippedFile> ShippedFiles();

}  // namespace redline
