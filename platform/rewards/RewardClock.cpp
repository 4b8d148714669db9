/*
 * Converts between clock readings, the saved round-trip text and the countdown text. A LocalTime
 * holds a UTC instant plus an offset; the offset is added when writing calendar fields and
 * subtracted when building from them, so instants from different time zones can be subtracted
 * directly.
 */
#include "platform/rewards/RewardClock.h"

#include <cstdio>
#include <ctime>

namespace skyramp::rewards {

using namespace std::chrono;

LocalTime deviceLocalTime() {
    const auto now = time_point_cast<Ticks>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // The instant stays in UTC; tm_gmtoff, given in seconds, only fills the offset.
    return {now, duration_cast<minutes>(std::chrono::seconds{local.tm_gmtoff})};
}

LocalTime localTime(int year, int month, int day, int hour, int minute, int second, minutes offset) {
    const sys_days date{std::chrono::year{year} / month / day};
    const auto reading = date + hours{hour} + minutes{minute} + seconds{second};
    // 10:00 at offset +02:00 is stored as the instant 08:00 UTC.
    return {time_point_cast<Ticks>(reading) - offset, offset};
}

std::string toRoundTripText(const LocalTime& time) {
    const auto local = time.instant + time.offset;
    // floor, unlike a truncating cast, rounds down before 1970 as well, so the time of day left in
    // rest is never negative.
    const auto date = floor<days>(local);
    const year_month_day ymd{date};
    Ticks rest = local - date;
    const auto h = duration_cast<hours>(rest);
    rest -= h;
    const auto m = duration_cast<minutes>(rest);
    rest -= m;
    const auto s = duration_cast<seconds>(rest);
    rest -= s;
    const long long offsetMinutes = time.offset.count();
    // The sign is printed on its own, so hours and minutes must come from the absolute value: -90
    // gives "-01:30".
    const long long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02lld:%02lld", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(h.count()), int(m.count()), int(s.count()),
                  static_cast<long long>(rest.count()), offsetMinutes < 0 ? '-' : '+', absOffset / 60,
                  absOffset % 60);
    return text;
}

std::optional<LocalTime> parseRoundTripText(std::string_view text) {
    const std::string copy(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read but is not counted in the result, hence 6 and not 7.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                             std::chrono::day{unsigned(day)}};
    // Second 60 is let through for leap seconds; localTime() carries it into the next minute.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    size_t at = size_t(used);
    int64_t fraction = 0;
    if (at < copy.size() && copy[at] == '.') {
        int digits = 0;
        // Digits after the seventh are skipped, as a tick is 100 ns. Shorter fractions are padded
        // below: ".5" becomes 5000000 ticks, half a second.
        for (++at; at < copy.size() && copy[at] >= '0' && copy[at] <= '9'; ++at, ++digits)
            if (digits < 7)
                fraction = fraction * 10 + (copy[at] - '0');
        if (digits == 0)
            return std::nullopt;
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    minutes offset{0};
    if (at < copy.size()) {
        // "Z" must be the last character and leaves the offset at zero.
        if (copy[at] == 'Z' && at + 1 == copy.size()) {
        } else if (copy[at] == '+' || copy[at] == '-') {
            int oh = 0, om = 0, tail = 0;
            // tail must reach the end of the text, so anything after the offset rejects it.
            if (std::sscanf(copy.c_str() + at + 1, "%2d:%2d%n", &oh, &om, &tail) != 2 ||
                at + 1 + size_t(tail) != copy.size())
                return std::nullopt;
            // The sign covers hours and minutes together: "-01:30" is -90 minutes.
            offset = minutes{oh * 60 + om} * (copy[at] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    LocalTime time = localTime(year, month, day, hour, minute, second, offset);
    time.instant += Ticks{fraction};
    return time;
}

std::string formatHours(Ticks span) {
    // Part seconds are dropped, and hours are not wrapped at 24: 90061 s reads "25:01:01".
    const long long total = span.count() <= 0 ? 0 : duration_cast<seconds>(span).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

} // namespace skyramp::rewards
