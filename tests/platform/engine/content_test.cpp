#include "platform/engine/content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/log.h"

using namespace redline;
using nlohmann::json;

namespace {

TEST(ContentReader, GoodValuesAreReadAndAbsentOnesKeepTheirDefault) {
    std::vector<std::string> errors;
    json doc = {
        {"power", 150}, {"auto", false}, {"name", "Falcon"}, {"gears", {-10, 9, 6}}, {"wheel", {{"r", 0.3}}}};
    ContentReader r("bikes.json", "bike 2", doc, errors);
    EXPECT_FLOAT_EQ(r.Number("power", 120, 0, 1000), 150);
    EXPECT_FLOAT_EQ(r.Number("missing", 120, 0, 1000), 120);
    EXPECT_FALSE(r.Bool("auto", true));
    EXPECT_EQ(r.String("name", ""), "Falcon");
    EXPECT_EQ(r.Numbers("gears", {}, -20, 20), (std::vector<float>{-10, 9, 6}));
    EXPECT_FLOAT_EQ(r.Object("wheel").Number("r", 0.5f, 0.1f, 2), 0.3f);
    EXPECT_TRUE(errors.empty());
}

TEST(ContentReader, EachBadValueNamesFileEntryAndFieldAndKeepsTheDefault) {
    struct Case {
        json value;
        const char* kind;
    };
    for (const Case& c :
         {Case{"fast", "number"}, Case{5000, "number"}, Case{json::array({1, "x"}), "numbers"},
          Case{1, "bool"}, Case{2.5, "integer"}, Case{json::array(), "string"}}) {
        std::vector<std::string> errors;
        json doc = {{"f", c.value}};
        ContentReader r("levels.json", "level 7", doc, errors);
        std::string kind = c.kind;
        if (kind == "number") {
            EXPECT_FLOAT_EQ(r.Number("f", 1, 0, 100), 1);
        }
        if (kind == "numbers") {
            EXPECT_EQ(r.Numbers("f", {4}, 0, 100), std::vector<float>{4});
        }
        if (kind == "bool") {
            EXPECT_TRUE(r.Bool("f", true));
        }
        if (kind == "integer") {
            EXPECT_EQ(r.Integer("f", 3, 0, 10), 3);
        }
        if (kind == "string") {
            EXPECT_EQ(r.String("f", "d"), "d");
        }
        ASSERT_EQ(errors.size(), 1u) << kind;
        EXPECT_NE(errors[0].find("levels.json: entry \"level 7\": field \"f\""), std::string::npos)
            << errors[0];
    }
}

TEST(ContentReader, ColoursAreThreeOrFourNumbersFromZeroToOne) {
    std::vector<std::string> errors;
    json doc = {{"rgb", {0.1, 0.2, 0.3}},
                {"rgba", {0.1, 0.2, 0.3, 0.4}},
                {"short", {0.1, 0.2}},
                {"bright", {2, 0, 0}}};
    ContentReader r("tracks.json", "times.Night", doc, errors);
    const Color fallback{0.5f, 0.6f, 0.7f, 0.8f};
    Color rgb = r.Rgba("rgb", fallback);
    EXPECT_FLOAT_EQ(rgb.b, 0.3f);
    EXPECT_FLOAT_EQ(rgb.a, 1) << "alpha left out is opaque";
    EXPECT_FLOAT_EQ(r.Rgba("rgba", fallback).a, 0.4f);
    EXPECT_FLOAT_EQ(r.Rgba("missing", fallback).g, 0.6f);
    EXPECT_TRUE(errors.empty());
    for (const char* bad : {"short", "bright"}) {
        errors.clear();
        EXPECT_FLOAT_EQ(r.Rgba(bad, fallback).r, 0.5f) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("tracks.json: entry \"times.Night\": field \"" + std::string(bad) + "\""),
                  std::string::npos)
            << errors[0];
    }
}

// A value is made once per content folder; pointing $REDLINE_CONTENT elsewhere makes a fresh one
// and leaves the first in place.
TEST(ContentCache, OneValuePerContentFolder) {
    std::optional<std::string> before;
    if (const char* b = std::getenv("REDLINE_CONTENT")) before = b;
    ContentCache<int> cache;
    int made = 0;
    auto make = [&] { return ++made; };
    ::setenv("REDLINE_CONTENT", "/content/one", 1);
    int& first = cache.Get(make);
    EXPECT_EQ(&cache.Get(make), &first);
    ::setenv("REDLINE_CONTENT", "/content/two", 1);
    int& second = cache.Get(make);
    ::setenv("REDLINE_CONTENT", "/content/one", 1);
    EXPECT_EQ(&cache.Get(make), &first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(made, 2);
    if (before)
        ::setenv("REDLINE_CONTENT", before->c_str(), 1);
    else
        ::unsetenv("REDLINE_CONTENT");
}

TEST(ContentFile, MissingOrMalformedFilesGiveAnErrorLine) {
    Log::Clear();
    EXPECT_FALSE(LoadContentFile("no-such-file.json").has_value());
    EXPECT_TRUE(Log::Contains("no-such-file.json cannot be read"));
}

}  // namespace
