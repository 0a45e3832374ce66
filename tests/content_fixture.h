#pragma once
// A copy of the game's content folder in a fresh temporary folder that $REDLINE_CONTENT points at
// while the fixture lives. A test edits the copy's files as a content author would, before the game
// reads them; shared content is kept per folder, so every other test still reads the shipped files.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/content.h"

namespace redline::testing {

class ContentFixture {
  public:
    ContentFixture() {
        static int made = 0;
        const std::filesystem::path shipped = ContentDir();
        dir_ = std::filesystem::temp_directory_path() /
               ("redline-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(shipped, dir_, std::filesystem::copy_options::recursive);
        if (const char* before = std::getenv("REDLINE_CONTENT")) before_ = before;
        ::setenv("REDLINE_CONTENT", dir_.c_str(), 1);
    }
    ~ContentFixture() {
        if (before_)
            ::setenv("REDLINE_CONTENT", before_->c_str(), 1);
        else
            ::unsetenv("REDLINE_CONTENT");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

    // Reads `file` of the copy, lets `edit` change it, and writes it back.
    template <class Change>
    void Edit(std::string_view file, Change edit) const {
        const std::filesystem::path path = dir_ / file;
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
        edit(doc);
        std::ofstream(path) << doc.dump(2) << '\n';
    }

  private:
    std::filesystem::path dir_;
    std::optional<std::string> before_;
};

}  // namespace redline::testing
