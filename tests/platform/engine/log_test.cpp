// The logs: every line reaches its ring for the driver, and stderr shows what its level allows —
// an informative line of the error log only as verbosely as the debug lines.

#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace redline {
namespace {

TEST(Log, StderrShowsLinesByLevelAndTheRingsKeepThemAll) {
    struct Case {
        LogLevel stderrLevel;
        bool debugShown, noticeShown, errorShown;
    };
    const Case cases[] = {
        {LogLevel::Debug, true, true, true},
        {LogLevel::Error, false, false, true},
        {LogLevel::Off, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stderrLevel));
        Log::Clear();
        Log::SetStderrLevel(c.stderrLevel);
        ::testing::internal::CaptureStderr();
        Log::Debug("a debug line");
        Log::Notice("an informative line");
        Log::Error("a failure");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("[debug] a debug line") != std::string::npos, c.debugShown) << err;
        EXPECT_EQ(err.find("[error] an informative line") != std::string::npos, c.noticeShown) << err;
        EXPECT_EQ(err.find("[error] a failure") != std::string::npos, c.errorShown) << err;

        const Log::Drained drained = Log::Drain();
        EXPECT_EQ(drained.debug, std::vector<std::string>{"a debug line"});
        EXPECT_EQ(drained.error, (std::vector<std::string>{"an informative line", "a failure"}));
    }
    Log::SetStderrLevel(LogLevel::Error);
}

}  // namespace
}  // namespace redline
