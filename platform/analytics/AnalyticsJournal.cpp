/*
 * Turns each analytics event into one JSON line stamped with the UTC time, and keeps it in memory
 * only after the write to the file, if there is one, has succeeded.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/files/FileWrite.h"

namespace skyramp {

namespace {
std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
} // namespace

std::string AnalyticsJournal::append(const std::string& service, const std::string& event) {
    nlohmann::ordered_json j;
    j["service"] = service;
    j["event"] = event;
    j["time"] = utcNow();
    // Invalid UTF-8 in a name is replaced instead of making dump throw; the indent of -1 keeps the
    // object on one line.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!file_.empty())
        if (std::string error = files::writeFile(file_.string(), line + "\n", true); !error.empty())
            return error;
    lines_.push_back(line);
    return {};
}

} // namespace skyramp
