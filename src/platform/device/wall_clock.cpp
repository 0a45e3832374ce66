/*
 * Converts between instants, hours and two fixed text forms, and shifts the system clock by a
 * sandbox setting. Both parsers cut out digit fields, build a UTC instant through FromCivil and
 * then pass it through Meant, so a text can be well formed and still be refused for its date. The
 * writers go the other way, from whole seconds through the C library's calendar fields. Nothing is
 * cached between calls except the two bounds in Meant, so a changed offset shows in the next
 * Now().
 */
#include "platform/device/wall_clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "platform/device/sandbox.h"

namespace redline {
namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;
using std::chrono::system_clock;

// About a century either way: enough for any schedule, and the years stay four digits.
constexpr double kMaxOffsetHours = 876'000;

// Sunday sits at 0 because tm_wday and weekday::c_encoding() both count from there; the order must
// not change.
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
// Indexed from 0 as tm_mon is; ParseUtcText adds 1 to get a calendar month.
constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// Digits of text[at, at + n) as a number; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t n) {
    // Text that is too short also gives -1, so callers may ask for a field before they know the
    // length.
    if (at + n > text.size()) return -1;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        // Signs and spaces fail here, so "+5" is refused where a general number parser might take
        // it.
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// The instant of a civil date and time of day in UTC; nullopt for a date that does not exist, or
// lies beyond the years the clock's nanoseconds reach.
std::optional<WallTime> FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1900 || year > 2200) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // ok() refuses month 13 or 30 February. The time of day is tested only against its upper
    // bounds, because both parsers have already turned away the -1 that Digits gives. A leap
    // second, 60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const auto midnight = std::chrono::sys_days(date);
    return WallTime(duration_cast<system_clock::duration>(midnight.time_since_epoch()) +
                    std::chrono::hours(hour) + std::chrono::minutes(minute) + seconds(second));
}

// Instants the game can mean: a day inside the years 1900 to 2199, so that every zone writes them
// with a year that reads back.
bool Meant(WallTime t) {
    // Both dates exist and pass FromCivil's year test, so the dereferences hold. The day of margin
    // absorbs the zones: 1900-01-02 00:00 UTC written at -14:00 is 1900-01-01 10:00, still in
    // 1900.
    static const WallTime first = *FromCivil(1900, 1, 2, 0, 0, 0), last = *FromCivil(2199, 12, 30, 0, 0, 0);
    return t >= first && t <= last;
}

// Rounds down, not toward zero: half a second before 1970 becomes -1, where a plain cast would
// give 0, a later second.
std::time_t WholeSeconds(WallTime t) {
    return static_cast<std::time_t>(std::chrono::floor<seconds>(t.time_since_epoch()).count());
}

}  // namespace

double WallClock::OffsetHours() {
    const double h = Sandbox::GetNumber("clock.offset_hours", 0);
    // NaN would pass through clamp unchanged and has no meaning as a count of clock ticks. An
    // infinite setting also gives 0, not the limit.
    if (!std::isfinite(h)) return 0;
    return std::clamp(h, -kMaxOffsetHours, kMaxOffsetHours);
}

WallTime WallClock::Now() {
    return AddHours(system_clock::now(), OffsetHours());
}

// Positive when a is the later: 15:00 against 13:30 gives 1.5.
double WallClock::HoursBetween(WallTime a, WallTime b) {
    return std::chrono::duration<double, std::ratio<3600>>(a - b).count();
}

// The fraction is kept down to the clock's tick: 1.5 hours adds 5400 seconds. The sum must stay
// within the clock's range; OffsetHours clamps its value, other callers must see to it themselves.
WallTime WallClock::AddHours(WallTime t, double hours) {
    return t + duration_cast<system_clock::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

std::string WallClock::LocalText(WallTime t) {
    const std::time_t s = WholeSeconds(t);
    std::tm local{};
    localtime_r(&s, &local);
    const long offset = local.tm_gmtoff / 60;  // minutes east of UTC
    // The sign is split off so that it is written once: -210 minutes gives 210, then 3 and 30,
    // hence "-03:30". An offset of -30 minutes would otherwise lose its sign, as its hour part is
    // 0.
    const long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::optional<WallTime> WallClock::ParseLocalText(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS+HH:MM
    if (text.size() != 25) return std::nullopt;
    // Indexes without a bounds test, which the length check above makes possible.
    auto at = [&](std::size_t i, char c) { return text[i] == c; };
    if (!at(4, '-') || !at(7, '-') || !at(10, 'T') || !at(13, ':') || !at(16, ':') || !at(22, ':'))
        return std::nullopt;
    if (!at(19, '+') && !at(19, '-')) return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const int offH = Digits(text, 20, 2), offM = Digits(text, 23, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || offH < 0 || offM < 0)
        return std::nullopt;
    // Zones lie within 14 hours of UTC.
    if (offM > 59 || offH * 60 + offM > 14 * 60) return std::nullopt;
    auto civil = FromCivil(year, month, day, hour, minute, second);
    if (!civil) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" is -210 minutes.
    const std::chrono::minutes offset((offH * 60 + offM) * (at(19, '-') ? -1 : 1));
    // Local time is UTC plus the offset, so it is subtracted: 14:03:22+02:00 becomes 12:03:22 UTC.
    const WallTime t = *civil - offset;
    // Tested after the offset is applied: 1900-01-02T01:00:00+02:00 falls on 1 January in UTC and
    // is refused.
    if (!Meant(t)) return std::nullopt;
    return t;
}

// Names come from the tables above, so the device's language does not alter the text.
std::string WallClock::UtcText(WallTime t) {
    const std::time_t s = WholeSeconds(t);
    std::tm utc{};
    gmtime_r(&s, &utc);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kWeekdays[utc.tm_wday], utc.tm_mday,
                       kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Works from left to right, cutting each accepted part off the front of the rest.
std::optional<WallTime> WallClock::ParseUtcText(std::string_view text) {
    // Weekday, DD Month YYYY HH:MM:SS GMT
    const std::size_t comma = text.find(", ");
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view weekday = text.substr(0, comma);
    std::string_view rest = text.substr(comma + 2);
    const int day = Digits(rest, 0, 2);
    // The order matters: the length is tested before the third character is read.
    if (day < 0 || rest.size() < 3 || rest[2] != ' ') return std::nullopt;
    rest.remove_prefix(3);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view monthName = rest.substr(0, space);
    int month = 0;
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (kMonths[m] == monthName) month = static_cast<int>(m) + 1;
    if (month == 0) return std::nullopt;
    rest.remove_prefix(space + 1);
    // YYYY HH:MM:SS GMT
    if (rest.size() != 17 || rest[4] != ' ' || rest[7] != ':' || rest[10] != ':' || rest.substr(13) != " GMT")
        return std::nullopt;
    // Positions count from the year: in "2024 12:03:22 GMT" the hour starts at 5, the minute at 8
    // and the second at 11.
    const int year = Digits(rest, 0, 4), hour = Digits(rest, 5, 2), minute = Digits(rest, 8, 2),
              second = Digits(rest, 11, 2);
    if (year < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    auto t = FromCivil(year, month, day, hour, minute, second);
    if (!t || !Meant(*t)) return std::nullopt;
    // The weekday must be the date's own.
    const std::chrono::weekday wd{std::chrono::floor<std::chrono::days>(*t)};
    // The first check of the weekday text, so a misspelt name fails here as a wrong day does. For
    // 1 May 2024 the index is 3, and only "Wednesday" passes.
    if (kWeekdays[wd.c_encoding()] != weekday) return std::nullopt;
    return t;
}

}  // namespace redline
