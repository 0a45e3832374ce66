// The wall clock's two text forms: a stored local moment reads back to the same second in every
// zone (the hours a summer-time change repeats or skips included), anything but the written form
// is refused, and the sandbox moves the clock.

#include "platform/device/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/device/sandbox.h"

namespace redline {
namespace {

using std::chrono::seconds;

// Runs with the process's zone set to `zone`, then puts the old one back.
class InZone {
  public:
    explicit InZone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

  private:
    bool had_ = false;
    std::string old_;
};

WallTime At(std::time_t unix) {
    return WallTime(seconds(unix));
}

TEST(WallClock, ALocalMomentReadsBackToTheSameSecondInEveryZone) {
    // 2024-10-27 00:30 UTC is 02:30 summer time in Berlin, an hour that comes twice that night;
    // 2024-03-31 01:30 UTC lies just after the skipped hour; the rest are zones of odd offsets.
    const std::time_t moments[] = {1729989000, 1729992600, 1711848600, 1700000000, 1893456000};
    for (const char* zone :
         {"UTC", "Europe/Berlin", "America/St_Johns", "Pacific/Kiritimati", "Asia/Kathmandu"}) {
        InZone in(zone);
        for (std::time_t m : moments) {
            const WallTime t = At(m) + std::chrono::milliseconds(750);  // fractions are cut
            const std::string text = WallClock::LocalText(t);
            SCOPED_TRACE(std::string(zone) + " " + text);
            EXPECT_EQ(text.size(), 25u);
            auto back = WallClock::ParseLocalText(text);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, At(m));
        }
    }
    InZone berlin("Europe/Berlin");
    // The two 02:30s of that night are told apart by their offsets.
    EXPECT_EQ(WallClock::LocalText(At(1729989000)), "2024-10-27T02:30:00+02:00");
    EXPECT_EQ(WallClock::LocalText(At(1729992600)), "2024-10-27T02:30:00+01:00");
}

TEST(WallClock, AnythingButTheWrittenFormIsRefused) {
    for (const char* text :
         {"", "yesterday", "2024-05-01", "2024-05-01T14:03:22", "2024-05-01T14:03:22Z",
          "2024-05-01 14:03:22+02:00", "2024-02-30T10:00:00+00:00", "2024-13-01T10:00:00+00:00",
          "2024-05-01T24:00:00+00:00", "2024-05-01T14:60:00+00:00", "2024-05-01T14:03:60+00:00",
          "2024-05-01T14:03:22+15:00", "2024-05-01T14:03:22+02:60", "2024-05-01T14:03:22+0200",
          "+024-05-01T14:03:22+02:00", "0001-01-01T00:00:00+00:00", "2024-05-01T14:03:22+02:00 ",
          "5/1/2024 2:03:22 PM"}) {
        EXPECT_FALSE(WallClock::ParseLocalText(text).has_value()) << text;
    }
    EXPECT_EQ(WallClock::ParseLocalText("2024-02-29T23:59:59-03:30"), At(1709263799));
}

TEST(WallClock, TheUtcFormNamesItsWeekdayAndMonthAndReadsBack) {
    InZone berlin("Europe/Berlin");  // the UTC form does not depend on the zone
    EXPECT_EQ(WallClock::UtcText(At(1714572202)), "Wednesday, 01 May 2024 14:03:22 GMT");
    EXPECT_EQ(WallClock::ParseUtcText("Wednesday, 01 May 2024 14:03:22 GMT"), At(1714572202));
    for (const char* text : {"Thursday, 01 May 2024 14:03:22 GMT", "Wednesday, 01 May 2024 14:03:22 UTC",
                             "Wednesday, 1 May 2024 14:03:22 GMT", "Wednesday,01 May 2024 14:03:22 GMT",
                             "Wednesday, 01 Mai 2024 14:03:22 GMT", "Wednesday, 31 April 2024 14:03:22 GMT",
                             "Wed, 01 May 2024 14:03:22 GMT", ""}) {
        EXPECT_FALSE(WallClock::ParseUtcText(text).has_value()) << text;
    }
}

TEST(WallClock, TheSandboxMovesTheClockByHours) {
    Sandbox::Clear();
    const WallTime before = WallClock::Now();
    Sandbox::Set("clock.offset_hours", "48");
    EXPECT_NEAR(WallClock::HoursBetween(WallClock::Now(), before), 48, 0.01);
    Sandbox::Set("clock.offset_hours", "-60.5");
    EXPECT_NEAR(WallClock::HoursBetween(WallClock::Now(), before), -60.5, 0.01);
    for (const char* unusable : {"soon", "nan", "inf"}) {
        Sandbox::Set("clock.offset_hours", unusable);
        EXPECT_NEAR(WallClock::HoursBetween(WallClock::Now(), before), 0, 0.01) << unusable;
    }
    Sandbox::Clear();
}

}  // namespace
}  // namespace redline
