#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skyramp::rewards {

// Time spans and clock readings of the daily rewards, in 100 ns ticks like the saved text.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// A moment on the device's wall clock together with the local offset from UTC at that moment.
struct LocalTime {
    std::chrono::sys_time<Ticks> instant{};
    std::chrono::minutes offset{0};

    LocalTime operator+(Ticks span) const { return {instant + span, offset}; }
};

// The device's local time now.
LocalTime deviceLocalTime();
// A local time given by its calendar reading, e.g. localTime(2026, 12, 23, 10) at offset +00:00.
LocalTime localTime(int year, int month, int day, int hour, int minute = 0, int second = 0,
                    std::chrono::minutes offset = std::chrono::minutes{0});

// Round-trip text: "2026-12-23T10:00:00.0000000+00:00" (seven fraction digits, local offset).
std::string toRoundTripText(const LocalTime& time);
// Reads round-trip text back; also accepts fewer fraction digits, "Z" or no offset (UTC).
std::optional<LocalTime> parseRoundTripText(std::string_view text);

// "HH:MM:SS" with whole hours counting full days (one day is "24:00:00"); negative spans read 0.
std::string formatHours(Ticks span);

} // namespace skyramp::rewards
