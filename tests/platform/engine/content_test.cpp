/*
 * Follows content from a file's text to the typed values taken out of it. LoadContentFile and
 * ParseContent turn text into a JSON document, and ContentReader then takes fields from one entry,
 * each with a default and, for numbers, a range. Problems are added as lines to an error vector
 * owned by the caller and shared by these steps, so the tests check both the value that comes back
 * and how many lines were added. The other tests cover the per-folder cache, the built-in copies
 * of the shipped files, the lengthening of tables and the guard around a reader that throws.
 */
#include "platform/engine/content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "content_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/shipped_content.h"

using namespace redline;
using nlohmann::json;

namespace {

// Each value present differs from the default passed with it, so a reader that merely returned
// defaults would fail here.
TEST(ContentReader, GoodValuesAreReadAndAbsentOnesKeepTheirDefault) {
    std::vector<std::string> errors;
    // In nlohmann's brace lists, a list made up of pairs that start with a string becomes an
    // object and other lists become arrays: "wheel" is an object, "gears" an array.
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
    // `kind` picks the one accessor that is run on the value. The values are either of the wrong
    // type ("fast" for a number, 2.5 for an integer) or out of range (5000 in 0 to 100). One bad
    // element costs the whole list: [1, "x"] gives [4], not [1].
    struct Case {
        json value;
        const char* kind;
        const char* told;  // the default the line names
    };
    for (const Case& c :
         {Case{"fast", "number", "; using 1"}, Case{5000, "number", "; using 1"},
          Case{json::array({1, "x"}), "numbers", "; using [4]"}, Case{1, "bool", "; using true"},
          Case{2.5, "integer", "; using 3"}, Case{json::array(), "string", "; using \"d\""}}) {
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
        EXPECT_NE(errors[0].find(c.told), std::string::npos) << errors[0];
    }
}

TEST(ContentReader, ColoursAreThreeOrFourNumbersFromZeroToOne) {
    std::vector<std::string> errors;
    json doc = {{"rgb", {0.1, 0.2, 0.3}},
                {"rgba", {0.1, 0.2, 0.3, 0.4}},
                {"short", {0.1, 0.2}},
                {"bright", {2, 0, 0}}};
    ContentReader r("tracks.json", "times.Night", doc, errors);
    // Four different components, none of them used in the document's colours, so a single
    // component shows whether the fallback was taken.
    const Color fallback{0.5f, 0.6f, 0.7f, 0.8f};
    Color rgb = r.Rgba("rgb", fallback);
    EXPECT_FLOAT_EQ(rgb.b, 0.3f);
    EXPECT_FLOAT_EQ(rgb.a, 1) << "alpha left out is opaque";
    EXPECT_FLOAT_EQ(r.Rgba("rgba", fallback).a, 0.4f);
    EXPECT_FLOAT_EQ(r.Rgba("missing", fallback).g, 0.6f);
    EXPECT_TRUE(errors.empty());
    // "short" has two components and "bright" has a 2 where 1 is the highest. The colour is
    // replaced as a whole: red comes back as 0.5, not as 2 cut down to 1.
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
    // Copied into a string because the pointer from getenv may not survive the setenv calls below.
    std::optional<std::string> before;
    if (const char* b = std::getenv("REDLINE_CONTENT")) before = b;
    ContentCache<int> cache;
    int made = 0;
    // Returns 1, then 2, so a cached value also tells which call made it.
    auto make = [&] { return ++made; };
    ::setenv("REDLINE_CONTENT", "/content/one", 1);
    // Held as a reference across the change of folder: adding the second value must not move the
    // first, which the address comparison further down checks.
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

// The file's name and where the reading stopped, for every way a file can be unusable; no document,
// so that the reader falls back to the shipped file whole.
TEST(ContentFile, AnUnusableFileGivesOneLineNamingItAndNoDocument) {
    struct Case {
        const char* what;
        std::string text;  // written as the file; "<folder>" makes a folder, "<none>" leaves it out
        const char* expected;
    };
    // One level more than allowed, with balanced brackets, so that depth is the only thing wrong
    // with it.
    const std::string deep = std::string(kMaxContentDepth + 1, '[') + std::string(kMaxContentDepth + 1, ']');
    // The loop runs from 0 to 100 and so writes 101 numbers, one more than the 100 the message
    // allows.
    std::string overflows = "[";
    for (int i = 0; i <= 100; ++i) overflows += (i ? "," : "") + std::string("1e999");
    overflows += "]";
    // Columns count from 1 and point at the character where parsing stopped. In {"gears": [-10, 9,
    // ]} the closing bracket is character 20, and the field is gears[2] because a third element
    // was due there. The last case would be a valid empty list, but its brackets put it two bytes
    // over the size limit.
    const Case cases[] = {
        {"missing", "<none>", ": no such file; using the built-in copy of the shipped file"},
        {"a folder", "<folder>", ": is a folder, not a file; using the built-in copy"},
        {"empty", "",
         ": not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end"},
        {"a syntax error in a nested object",
         "{\"players\": [{\"name\": \"A\"},\n {\"setting\": {\"mass\": 3,\n \"bikePower\": 7x}}]}",
         ": entry \"players[1].setting\": field \"bikePower\": not valid JSON at line 3, column 16:"},
        {"a syntax error in a list", "{\"gears\": [-10, 9, ]}",
         ": entry \"document\": field \"gears[2]\": not valid JSON at line 1, column 20"},
        {"text after the document", "{\"a\": 1} x", ": not valid JSON at line 1, column 10"},
        {"bytes that are no UTF-8", "{\"name\": \"\xff\"}",
         "field \"name\": not valid JSON at line 1, column 11"},
        {"nesting no content needs", deep,
         "nested deeper than 64 objects and lists; using the built-in copy"},
        {"more numbers out of range than a file is re-read for", overflows,
         ": more than 100 numbers out of range"},
        {"too large", "[" + std::string(kMaxContentBytes, ' ') + "]", "bytes, more than any content file"},
    };
    redline::testing::ContentFixture content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = content.dir() / "broken.json";
        std::filesystem::remove_all(path);
        if (c.text == "<folder>")
            std::filesystem::create_directory(path);
        else if (c.text != "<none>")
            std::ofstream(path, std::ios::binary) << c.text;
        // Without this, a line logged by an earlier case could satisfy the log check below.
        Log::Clear();
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadContentFile("broken.json", errors).has_value());
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // rfind with position 0 matches only at the start, so the line has to begin with the full
        // path.
        EXPECT_EQ(errors[0].rfind(path.string() + ":", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_TRUE(Log::Contains(errors[0])) << "the line is logged too";
        // Holds whether char is signed or not: a byte such as 0xff is either negative and fails
        // the first test, or is above 0x7e and fails the second. The UTF-8 case depends on this,
        // as its bad byte must not be copied into the line.
        for (char ch : errors[0]) ASSERT_TRUE(ch >= 0x20 && ch < 0x7f) << "plain text: " << errors[0];
    }
}

// What the default parser keeps silently (the last of two keys) or throws on (a number no double
// holds) is left out with one line naming the entry and the field; the rest of the file is kept.
TEST(ContentFile, DuplicateKeysAndNumbersOutOfRangeAreLeftOutAndNamed) {
    struct Case {
        const char* what;
        const char* text;
        const char* pointer;  // of the value left out
        const char* line;     // what follows the file's name
        const char* kept;     // pointer of a value that stays
    };
    // A double ends near 1.8e308, so 1e999 and 4e400 cannot be held. Inside a list the outermost
    // list is left out, since dropping one element would shift those after it: the line names
    // rows[1][1], yet the pointer to the missing value is /rows. A key listed three times still
    // gives a single line.
    const Case cases[] = {
        {"a key twice", R"({"a": 1, "b": {"x": 1, "x": 2}})", "/b/x",
         R"(: entry "b": field "x": listed twice in one object; both are left out and the built-in value stands in)",
         "/a"},
        {"a key three times", R"({"x": 1, "x": 2, "x": 3, "y": 0})", "/x", R"(: entry "document": field "x")",
         "/y"},
        {"a number past any double",
         R"({"players": [{"name": "A"}, {"setting": {"bikePower": 1e999, "mass": 3}}]})",
         "/players/1/setting/bikePower",
         R"(: entry "players[1].setting": field "bikePower": 1e999 is out of range (no finite number); the field is left out)",
         "/players/1/setting/mass"},
        {"a number past any double in a list", R"({"gears": [-10, 9, -1e999], "mass": 3})", "/gears",
         R"(: entry "document": field "gears[2]": -1e999 is out of range (no finite number); the list is left out)",
         "/mass"},
        {"a number past any double in a list of lists", R"({"rows": [[1, 2], [3, 4e400]], "mass": 3})",
         "/rows", R"(: entry "document": field "rows[1][1]": 4e400 is out of range)", "/mass"},
        {"a duplicate inside a list's object", R"({"levels": [{"level": 1}, {"level": 2, "level": 3}]})",
         "/levels/1/level", R"(: entry "levels[1]": field "level": listed twice)", "/levels/0/level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        std::optional<json> doc = ParseContent(c.text, "test.json", errors);
        ASSERT_TRUE(doc.has_value());
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0].rfind("test.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        // at() throws for a key that is not there, so a value left out must stay in the document
        // as a marker that IsLeftOut recognises.
        EXPECT_TRUE(IsLeftOut(doc->at(json::json_pointer(c.pointer))));
        EXPECT_FALSE(IsLeftOut(doc->at(json::json_pointer(c.kept))));

        // A reader sees the field as absent: its default stands, and nothing is told twice.
        const json::json_pointer where(c.pointer);
        // The pointer is split into the object and its key: "/b/x" gives the object at /b and the
        // field "x". The reader gets the same error vector, so a repeated complaint would raise
        // its size above 1.
        ContentReader r("test.json", "entry", doc->at(where.parent_pointer()), errors);
        EXPECT_FALSE(r.Has(where.back()));
        EXPECT_FLOAT_EQ(r.Number(where.back(), 42, 0, 100), 42);
        r.Fail(where.back(), "a second line");
        EXPECT_EQ(errors.size(), 1u);
    }

    std::vector<std::string> errors;
    // Two separate faults in one document give two lines, and c is still read.
    std::optional<json> two = ParseContent(R"({"a": 1e999, "b": [2e999], "c": 3})", "test.json", errors);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(errors.size(), 2u) << "each number told once";
    EXPECT_TRUE(IsLeftOut((*two)["a"]));
    EXPECT_TRUE(IsLeftOut((*two)["b"]));
    EXPECT_EQ((*two)["c"], 3);
}

// The program carries the shipped files byte for byte, and they read clean.
TEST(ShippedContent, EveryContentFileIsBuiltInAsShipped) {
    const std::filesystem::path shipped = std::filesystem::path(REDLINE_SOURCE_DIR) / "content";
    std::vector<std::string> onDisk;
    for (const auto& f : std::filesystem::directory_iterator(shipped))
        if (f.is_regular_file() && f.path().extension() == ".json")
            onDisk.push_back(f.path().filename().string());
    // directory_iterator gives no particular order. The built-in list is compared as it stands, so
    // ShippedFiles must itself be sorted by name.
    std::sort(onDisk.begin(), onDisk.end());
    std::vector<std::string> builtIn;
    for (const ShippedFile& f : ShippedFiles()) builtIn.emplace_back(f.name);
    EXPECT_EQ(builtIn, onDisk);
    for (const ShippedFile& f : ShippedFiles()) {
        SCOPED_TRACE(std::string(f.name));
        // Binary mode keeps line endings untouched, which a byte-for-byte comparison needs.
        std::ifstream in(shipped / std::string(f.name), std::ios::binary);
        // The extra parentheses around the first argument stop the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(f.text, text);
        Log::Clear();
        EXPECT_EQ(ShippedContent(f.name), json::parse(text));
        // A problem found while reading would be logged with the file's name, so its absence means
        // the file was read without complaint.
        EXPECT_FALSE(Log::Contains(std::string(f.name)));
    }
    EXPECT_TRUE(ShippedContent("no-such-file.json").is_null());
}

// Each value catches a different narrowing. 18446744073709551613 would become -3 as a signed
// 64-bit number, and 2^40 would become 0 if cut to 32 bits; both would then wrongly fit into -5 to
// 5. -6 lies just below the range, and 3 is stored unsigned and must still be accepted.
TEST(ContentReader, WholeNumbersAreComparedAsWritten) {
    std::vector<std::string> errors;
    json doc = {{"wraps", 18446744073709551613ULL}, {"big", 1LL << 40}, {"fine", 3U}, {"below", -6}};
    ContentReader r("test.json", "entry", doc, errors);
    EXPECT_EQ(r.Integer("wraps", 1, -5, 5), 1) << "2^64 - 3 is no -3";
    EXPECT_EQ(r.Integer("big", 1, -5, 5), 1);
    EXPECT_EQ(r.Integer("below", 1, -5, 5), 1);
    EXPECT_EQ(r.Integer("fine", 1, -5, 5), 3);
    EXPECT_EQ(errors.size(), 3u);
}

// The step is the difference of the last two entries: 1100 - 800 = 300 leads on to 1400 and 1700.
// A shorter count cuts the table, a single entry has no step and repeats, and an empty table gives
// zeros. Results stop at the largest int instead of overflowing, and a falling table stops at 0:
// 500, 400 goes down by 100 and stays at 0 from the sixth entry.
TEST(ContentTables, ABuiltInTableGoesOnByItsLastStep) {
    struct Case {
        std::vector<int> shipped;
        std::size_t count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 800, 1100}, 5, {0, 800, 1100, 1400, 1700}},
        {{0, 800, 1100}, 2, {0, 800}},
        {{300}, 3, {300, 300, 300}},
        {{}, 2, {0, 0}},
        {{0, std::numeric_limits<int>::max() - 1},
         3,
         {0, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}},
        {{500, 400}, 8, {500, 400, 300, 200, 100, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ContinuedTable(c.shipped, c.count), c.expected);
}

// A JSON exception a reader lets through becomes a line naming the file, and the built-in value.
TEST(ContentFile, AReaderThatThrowsFallsBackWithALine) {
    std::vector<std::string> errors;
    // The first function throws because text cannot be read as an int; the second supplies the
    // value used in its place.
    int value = ReadContentGuarded<int>(
        "bikes.json", errors, [] { return json("text").get<int>(); }, [] { return 7; });
    EXPECT_EQ(value, 7);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bikes.json: reading stopped ("), std::string::npos) << errors[0];
}

}  // namespace
