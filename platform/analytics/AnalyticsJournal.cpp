/*
 * Builds one JSON line per event, appends it to the file when a path is set, and only then keeps
 * it in memory, so an event whose write failed is missing from lines() too.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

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
    // With the replace handler, invalid UTF-8 in a name becomes U+FFFD; the default strict handler
    // would throw here.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!file_.empty()) {
        std::FILE* f = std::fopen(file_.c_str(), "a");
        if (!f)
            return "cannot open " + file_.string() + ": " + std::strerror(errno);
        bool ok = std::fputs((line + "\n").c_str(), f) >= 0;
        // The call stands before && so it runs even after a failed fputs; fclose below does
        // likewise.
        ok = std::fflush(f) == 0 && ok;
        int err = errno;
        ok = std::fclose(f) == 0 && ok;
        if (!ok)
            return "cannot write " + file_.string() + ": " + std::strerror(err);
    }
    lines_.push_back(line);
    return {};
}

} // namespace skyramp
