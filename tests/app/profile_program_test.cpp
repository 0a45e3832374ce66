// The profile as the program shows it: a second game on a profile is refused, a newer game's
// profile stops the program, a read-only profile plays with its progress and a notice, and errors
// reach stderr while stdout carries only answers.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Exit codes run from 0 to 255, so -1 can only mean that the command did not exit normally.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, which the wait for the first game relies on
// while its output does not exist yet.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` (shell words) and `input` on stdin; `prefix` goes before it (setpriv).
Finished RunGame(const fs::path& scratch, const std::string& args, const std::string& input = "",
                 const std::string& prefix = "") {
    // The same three names serve every run in a scratch folder and are overwritten, so the outputs
    // are read into the result before returning.
    const fs::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    // The temporary stream closes at the end of this statement, so the input is complete on disk
    // before the shell opens it.
    std::ofstream(in) << input;
    // The parts are joined without quotes: that lets args hold several words, but paths must
    // contain no spaces or shell characters.
    const std::string command = prefix + std::string(REDLINE_BINARY) + " " + args + " < " + in.string() +
                                " > " + out.string() + " 2> " + err.string();
    const int status = std::system(command.c_str());
    Finished f;
    // system() returns a wait status, not an exit code, so it has to be unpacked first.
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.out = Slurp(out);
    f.err = Slurp(err);
    return f;
}

std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));  // throws if not JSON
    return lines;
}

class ProfileProgram : public ::testing::Test {
  protected:
    test::TempDir scratch;
    // Only a path, nothing is created here. It is built from scratch, which must therefore be
    // declared first.
    fs::path profile = scratch.path() / "profile";
};

TEST_F(ProfileProgram, SecondGameOnTheSameProfileIsRefusedWithWhoHasIt) {
    // The first game: a driver that keeps the profile while its input stays open.
    const fs::path firstOut = scratch.path() / "first.out";
    const std::string first = std::string(REDLINE_BINARY) + " --headless --drive --profile " +
                              profile.string() + " > " + firstOut.string();
    // The pipe carries only the game's input, which is why its output goes to a file.
    FILE* game = ::popen(first.c_str(), "w");
    ASSERT_NE(game, nullptr);
    std::fputs("snapshot\n", game);
    // Without the flush the command would stay in this process's buffer and the first game would
    // never answer.
    std::fflush(game);
    // Waits up to 200 times 50 ms, ten seconds, for the first answer. It shows that the first game
    // is up with the profile before the second one starts.
    for (int i = 0; i < 200 && Slurp(firstOut).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(Slurp(firstOut).empty()) << "the first game never answered";

    const Finished second = RunGame(scratch.path(), "--headless --frames 1 --profile " + profile.string());
    // The first game must still take commands after the refusal. pclose then ends its input and
    // waits for it, and its exit code 0 shows it was not disturbed.
    std::fputs("prefs\n", game);
    EXPECT_EQ(::pclose(game), 0);

    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("is in use by another running game (process "), std::string::npos)
        << second.err;
    EXPECT_TRUE(second.out.empty()) << second.out;
    // The refused game must not have set the database aside or copied it under a longer name.
    EXPECT_TRUE(test::NamesMatching(profile, R"(profile\.db\..*)").empty());
    // Once the first is gone, the profile is free.
    EXPECT_EQ(RunGame(scratch.path(), "--headless --frames 1 --profile " + profile.string()).exitCode, 0);
}

TEST_F(ProfileProgram, NewerGamesProfileStopsTheProgramAndStaysAsItWas) {
    fs::create_directories(profile);
    const fs::path file = profile / "profile.db";
    // The version number 7 must stay above the highest one the game itself writes, or the file no
    // longer counts as newer.
    test::ExecSql(
        file,
        "PRAGMA application_id = 1380207694; PRAGMA user_version = 7;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind, value); INSERT INTO prefs VALUES ('TotalMoney', 0, "
        "9);");
    // A fatal assertion inside a helper leaves only that helper, so the test has to ask for it and
    // stop itself.
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = test::ReadBytes(file);

    // The driver would answer the snapshot command on stdin, so empty output shows that the
    // program stopped before it read any.
    for (const char* mode : {"--headless --frames 1", "--headless --drive", "--headless --campaign --json"}) {
        const Finished run =
            RunGame(scratch.path(), std::string(mode) + " --profile " + profile.string(), "snapshot\n");
        EXPECT_NE(run.exitCode, 0) << mode;
        EXPECT_NE(run.err.find("newer version of the game"), std::string::npos) << mode << ": " << run.err;
        EXPECT_NE(run.err.find("left as it is"), std::string::npos) << mode << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << mode << ": " << run.out;
    }
    EXPECT_EQ(test::ReadBytes(file), original);
    // The hyphen in the pattern also catches SQLite's side files, such as profile.db-journal and
    // profile.db-wal.
    EXPECT_TRUE(test::NamesMatching(profile, R"(profile\.db[.-].*)").empty());
}

TEST_F(ProfileProgram, ErrorsReachStderrWhileStdoutStaysAnswers) {
    fs::create_directories(profile);
    // This run creates the database with its rows; the UPDATE below would change nothing if the
    // row were absent.
    ASSERT_EQ(RunGame(scratch.path(), "--headless --frames 1 --profile " + profile.string()).exitCode, 0);
    test::ExecSql(profile / "profile.db",
                  "UPDATE prefs SET kind = 1, value = '30' WHERE key = 'LevelsUnlocked';");
    ASSERT_FALSE(HasFatalFailure());

    const Finished drive =
        RunGame(scratch.path(), "--headless --drive --profile " + profile.string(), "prefs\n");
    EXPECT_EQ(drive.exitCode, 0);
    const std::vector<json> answers = JsonLines(drive.out);
    ASSERT_EQ(answers.size(), 1u);
    // The answer holds the number 30, not the text put into the row, so the repair happened before
    // the driver answered.
    EXPECT_EQ(answers[0]["prefs"]["LevelsUnlocked"], 30);
    EXPECT_NE(drive.err.find("\"LevelsUnlocked\" held the text '30'; repaired to 30"), std::string::npos)
        << drive.err;

    // A damaged file in a bot's JSON mode: its line on stderr, one JSON object on stdout.
    test::WriteBytes(profile / "profile.db", "");
    // The database now has zero bytes. The game moves it aside and still runs the race, so the
    // exit code stays 0 and the notice must not mix with the JSON on stdout.
    const Finished bot = RunGame(
        scratch.path(), "--headless --autoplay --level 1 --bike 1 --json --profile " + profile.string());
    EXPECT_EQ(bot.exitCode, 0) << bot.err;
    EXPECT_EQ(JsonLines(bot.out).size(), 1u);
    EXPECT_NE(bot.err.find("empty (0 bytes); moved it to"), std::string::npos) << bot.err;
}

TEST_F(ProfileProgram, ABotPlaysOnAPlayersProgressWithoutWritingItUnlessToldTo) {
    fs::create_directories(profile);
    ASSERT_EQ(RunGame(scratch.path(), "--headless --frames 1 --profile " + profile.string()).exitCode, 0);
    test::ExecSql(profile / "profile.db", "INSERT OR REPLACE INTO prefs VALUES ('TotalMoney', 0, 1000);");
    ASSERT_FALSE(HasFatalFailure());
    // Taken after the SQL edit, so that any later difference comes from the bot's run.
    const std::string original = test::ReadBytes(profile / "profile.db");
    const std::string race = "--headless --autoplay --level 1 --bike 1 --json --profile " + profile.string();

    // Without --write-profile the race starts from the player's coins, but the file must stay the
    // same byte for byte.
    const Finished onCopy = RunGame(scratch.path(), race);
    ASSERT_EQ(onCopy.exitCode, 0) << onCopy.err;
    const std::vector<json> copied = JsonLines(onCopy.out);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_TRUE(copied[0]["won"].get<bool>());
    EXPECT_GT(copied[0]["coins"].get<int>(), 1000) << "it raced on the player's 1000 coins";
    EXPECT_EQ(test::ReadBytes(profile / "profile.db"), original) << "the player's profile was written";

    // The run before saved nothing, so this one starts from the same 1000 coins.
    const Finished through = RunGame(scratch.path(), race + " --write-profile");
    ASSERT_EQ(through.exitCode, 0) << through.err;
    // Here coins is the balance after the race, not the winnings, which is why it can equal
    // TotalMoney in the profile. at() throws if the game printed no line, where an index would be
    // undefined.
    const int paid = JsonLines(through.out).at(0)["coins"].get<int>();
    const Finished read =
        RunGame(scratch.path(), "--headless --drive --profile " + profile.string(), "prefs\n");
    EXPECT_EQ(JsonLines(read.out).at(0)["prefs"]["TotalMoney"], paid) << "--write-profile keeps the race";
}

// Root reads and writes past the permissions, so the game runs as nobody then.
std::string Unprivileged() {
    // The trailing space separates the prefix from the program's path; for an ordinary user the
    // prefix is empty.
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

TEST_F(ProfileProgram, ReadOnlyProfileShowsItsProgressAndSaysNothingWillBeSaved) {
    fs::create_directories(profile);
    ASSERT_EQ(RunGame(scratch.path(), "--headless --frames 1 --profile " + profile.string()).exitCode, 0);
    test::ExecSql(profile / "profile.db", "INSERT OR REPLACE INTO prefs VALUES ('TotalMoney', 0, 4321);");
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = test::ReadBytes(profile / "profile.db");
    fs::permissions(profile / "profile.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder loses its write permission too, since SQLite creates its journal beside the
    // database. The execute bits stay, as without them the file could not be reached.
    fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The scratch folder must let nobody in to read its input and write its output.
    fs::permissions(scratch.path(), fs::perms::all);

    // Eight seconds of game time take it from its start to the menu, where the coins and the
    // notice are shown. Each command gives one line, so the snapshot is the second answer.
    const Finished run = RunGame(scratch.path(), "--headless --drive --profile " + profile.string(),
                                 "advance 8\nsnapshot\n", Unprivileged());
    // Made writable again before the assertions, since one of them may leave the test early and
    // the scratch folder must still be removable.
    fs::permissions(profile, fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> answers = JsonLines(run.out);
    ASSERT_EQ(answers.size(), 2u) << run.out;
    const json& texts = answers[1]["texts"];
    EXPECT_EQ(answers[1]["scene"], "Menu");
    EXPECT_EQ(texts["MoneyAvail"], "4321");
    // Reading a missing key from a constant JSON object is undefined, so its presence is asserted
    // first.
    ASSERT_TRUE(texts.contains("ProfileNoticeText")) << texts.dump();
    EXPECT_NE(texts["ProfileNoticeText"].get<std::string>().find("read-only"), std::string::npos);
    EXPECT_NE(run.err.find("nothing will be saved"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(profile / "profile.db"), original);
}

}  // namespace
}  // namespace redline
