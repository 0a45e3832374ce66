// The static facade: which store it talks to, and where the profile lives by default.

#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Prefs is static, so the store a test opens outlives the test's body. Going back to memory after
// each test keeps the next one from inheriting an open file.
class PrefsTest : public ::testing::Test {
  protected:
    // Leaves no file open in a directory that is about to be removed.
    void TearDown() override { Prefs::UseMemory(); }
};

TEST_F(PrefsTest, BeforeAnyOpenTheProfileIsInMemory) {
    // A fresh process, since other tests here have opened profiles already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary again for this statement, so no earlier test has
    // touched Prefs there. The child can report only through its exit code: 0 when the store has
    // no file, the integer reads back as 9, and reading that integer key as a string gives the
    // caller's default "d".
    EXPECT_EXIT(
        {
            Prefs::SetInt("TotalMoney", 9);
            const bool ok = Prefs::Store().File().empty() && Prefs::GetInt("TotalMoney") == 9 &&
                            Prefs::GetString("TotalMoney", "d") == "d";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The second UseMemory has to drop what the first one held. The HasKey check in between proves
// that there was something to drop.
TEST_F(PrefsTest, UseMemoryStartsEmpty) {
    Prefs::UseMemory();
    Prefs::SetString("PlayerName", "Ada");
    ASSERT_TRUE(Prefs::HasKey("PlayerName"));
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("PlayerName"));
    EXPECT_TRUE(Prefs::Store().File().empty());
}

// Goes from the first folder to the second and back. The default of -1 shows that the second
// profile does not see the first one's 100, and the 200 written there must not turn up on return.
// Dump compares the whole content, so a stray key would fail too.
TEST_F(PrefsTest, OpenReplacesTheCurrentStore) {
    test::TempDir first;
    test::TempDir second;
    Prefs::Open(first.path());
    EXPECT_EQ(Prefs::Store().File(), first.path() / "profile.db");
    Prefs::SetInt("TotalMoney", 100);
    Prefs::SetString("BikeUnlocked1", "true");

    Prefs::Open(second.path());
    EXPECT_EQ(Prefs::GetInt("TotalMoney", -1), -1);
    Prefs::SetInt("TotalMoney", 200);

    Prefs::Open(first.path());
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 100);
    EXPECT_EQ(Prefs::GetString("BikeUnlocked1"), "true");
    EXPECT_EQ(Prefs::Dump(), nlohmann::json({{"TotalMoney", 100}, {"BikeUnlocked1", "true"}}));
}

// Sets or unsets an environment variable for one scope.
class EnvVar {
  public:
    // A null value unsets the variable, while "" sets it to empty; the cases below use both. Only
    // the pointer to the name is kept, so the name must outlive this object, as a string literal
    // does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Two copies would each restore the variable, the later one possibly over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

struct DirCase {
    const char* xdg;       // nullptr: unset
    const char* home;      // nullptr: unset
    std::string expected;  // empty: the current directory's .redline
};

// XDG_DATA_HOME counts only when it is an absolute path: "relative/data" and "" both fall through
// to HOME, giving /home/ada/.local/share/redline. An unset or empty HOME falls through to the
// current directory.
TEST(PrefsDefaultDir, FollowsXdgThenHomeThenTheCurrentDirectory) {
    const DirCase cases[] = {
        {"/data", "/home/ada", "/data/redline"},
        {"/data/", "/home/ada", "/data/redline"},
        {"", "/home/ada", "/home/ada/.local/share/redline"},
        {nullptr, "/home/ada", "/home/ada/.local/share/redline"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/redline"},
        {"/data", nullptr, "/data/redline"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const DirCase& c : cases) {
        // Both guards live for one pass of the loop, so each case starts from the process's own
        // environment.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        const fs::path expected = c.expected.empty() ? fs::current_path() / ".redline" : fs::path(c.expected);
        // Normalising works on the text of the path alone, so folders such as /data need not
        // exist.
        EXPECT_EQ(Prefs::DefaultDir().lexically_normal(), expected.lexically_normal())
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace redline
