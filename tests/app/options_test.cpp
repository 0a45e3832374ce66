// The command line: what it accepts, and every out-of-range or contradictory choice refused with a
// message naming the option instead of being bent into something else.

#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace redline::testing {
namespace {

// Runs ParseOptions on a command line given as plain strings. The pointers in argv point into
// args, and both vectors die on return, so a ParsedOptions that kept one of these pointers instead
// of a copy of the text would be left dangling.
ParsedOptions Parse(std::vector<std::string> args) {
    // The program name takes the argv[0] place that main would receive. It has to go in before the
    // pointers are collected, because inserting moves the strings and would invalidate pointers
    // already taken.
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The array has no closing null pointer, unlike the one main gets, so the parser may rely on
    // the count alone.
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, SeedsAreWholeNumbersOfSixtyFourBits) {
    struct Case {
        const char* text;
        bool accepted;
        std::uint64_t seed;
    };
    // The rows sit on the edges of the range: 2^64 - 1 is the largest seed, and one more would
    // wrap to 0 in unchecked arithmetic. "12abc" catches a parser that stops at the first
    // non-digit and takes 12. The seed of a refused row is never compared.
    const Case cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"18446744073709551615", true, 18446744073709551615ull},
        {"18446744073709551616", false, 0},  // 2^64
        {"-1", false, 0},
        {"1e23", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        ParsedOptions p = Parse({"--headless", "--seed", c.text});
        // An empty exitCode means the program may go on to run, so its absence counts as
        // acceptance.
        EXPECT_EQ(!p.exitCode.has_value(), c.accepted) << c.text << ": " << p.message;
        if (c.accepted) {
            // Stops the test before the dereference below, which would be undefined on an empty
            // optional.
            ASSERT_TRUE(p.options.seed.has_value());
            EXPECT_EQ(*p.options.seed, c.seed);
        } else {
            EXPECT_NE(p.message.find("--seed"), std::string::npos) << p.message;
        }
    }
}

TEST(CommandLine, ContradictoryOrIgnoredChoicesAreRefusedByName) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the message, so a row can pin just the option's name
        // or most of the sentence.
        const char* message;  // nullptr: accepted
    };
    // Several options appear both ways, to show that the mode decides: "--jobs 2" passes with
    // --matrix, while "--jobs 4" is refused with --autoplay. The rows for level 31 and bike 0 rest
    // on the data files, so adding a level 31 to levels.json would make its row fail.
    const Case cases[] = {
        {{"--headless", "--autoplay", "--level", "3", "--bike", "2", "--policy", "good", "--json"}, nullptr},
        {{"--headless", "--campaign", "--policy", "good", "--json"}, nullptr},
        {{"--headless", "--matrix", "--scene", "Dock_Night", "--json"}, nullptr},
        {{"--headless", "--long-run", "60", "--json"}, nullptr},
        {{"--scene", "Menu"}, nullptr},
        {{"--headless", "--drive", "--scene", "Result"}, nullptr},
        {{"--drive", "--autoplay", "--campaign", "--matrix"}, "choose one"},
        {{"--autoplay", "--campaign"}, "choose one"},
        {{"--headless", "--scene", "NoSuchScene"}, "--scene: no scene named \"NoSuchScene\""},
        {{"--headless", "--autoplay", "--scene", "Menu"}, "a bot races on a track scene"},
        {{"--headless", "--campaign", "--scene", "City_Morning"}, "--scene: the campaign"},
        {{"--headless", "--level", "3"}, "--level only applies with --autoplay"},
        {{"--headless", "--matrix", "--bike", "3"}, "--bike only applies with --autoplay"},
        {{"--headless", "--matrix", "--policy", "late"}, "--policy only applies"},
        {{"--headless", "--drive", "--json"}, "--json only applies"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot only applies to the game in a window"},
        {{"--profile", "/tmp/p", "--memory-profile"}, "contradict each other"},
        {{"--headless", "--autoplay", "--profile", "/tmp/p", "--write-profile"}, nullptr},
        {{"--headless", "--autoplay", "--write-profile"},
         "--write-profile only applies with --profile and a bot"},
        {{"--headless", "--drive", "--profile", "/tmp/p", "--write-profile"}, "--write-profile only applies"},
        {{"--headless", "--matrix", "--profile", "/tmp/p"}, "--profile only applies"},
        {{"--headless", "--autoplay", "--policy", "human", "--timing-sd", "100", "--seed", "3"}, nullptr},
        {{"--headless", "--campaign", "--policy", "reactive", "--timing-sd", "50"}, nullptr},
        {{"--headless", "--matrix", "--jobs", "2"}, nullptr},
        {{"--headless", "--autoplay", "--timing-sd", "50"},
         "--timing-sd only applies to --policy human or reactive"},
        {{"--headless", "--matrix", "--timing-sd", "50"}, "--timing-sd only applies"},
        {{"--headless", "--autoplay", "--jobs", "4"}, "--jobs only applies with --matrix"},
        {{"--headless", "--autoplay", "--level", "31"}, "--level: 31 is not a level of levels.json"},
        {{"--headless", "--autoplay", "--bike", "0"}, "--bike: 0 is not a bike of bikes.json"},
        {{"--headless", "--long-run", "60", "--seed", "4"}, nullptr},
        {{"--headless", "--long-run", "1", "--campaign"}, "choose one"},
        {{"--headless", "--long-run", "0"}, "--long-run"},
        {{"--headless", "--long-run", "1", "--profile", "/tmp/p"}, "--profile only applies"},
        {{"--headless", "--long-run", "1", "--scene", "Dock_Night"},
         "--scene: the campaign and the long run"},
    };
    for (const Case& c : cases) {
        // The joined arguments serve only to identify the row when a check fails.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        ParsedOptions p = Parse(c.args);
        if (!c.message) {
            EXPECT_FALSE(p.exitCode.has_value()) << line << "-> " << p.message;
            // A null message must not reach the search below, which needs a real string.
            continue;
        }
        ASSERT_TRUE(p.exitCode.has_value()) << line;
        // A set exitCode alone does not prove a refusal, since 0 would report success to the
        // shell.
        EXPECT_NE(*p.exitCode, 0) << line;
        EXPECT_NE(p.message.find(c.message), std::string::npos) << line << "-> " << p.message;
    }
}

}  // namespace
}  // namespace redline::testing
