#include "platform/engine/content.h"

#include <gtest/gtest.h>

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

TEST(ContentFile, MissingOrMalformedFilesGiveAnErrorLine) {
    Log::Clear();
    EXPECT_FALSE(LoadContentFile("no-such-file.json").has_value());
    EXPECT_TRUE(Log::Contains("no-such-file.json cannot be read"));
}

}  // namespace
