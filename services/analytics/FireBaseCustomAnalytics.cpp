/*
 * Builds event names for the cloud analytics service, together with the lines to log around each
 * one. The log methods differ in prefix, in how they treat spaces in their argument and in their
 * log text; each ends in the private send, which makes a single attempt through the current
 * Engine. The cached consent value stands apart from this path: send does not read it.
 */
#include "services/analytics/FireBaseCustomAnalytics.h"

#include <algorithm>

#include "core/SavedState.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"

namespace skyramp {

namespace {
// Works on its own copy, so the caller's string stays as it was. Spaces are the one character
// replaced: "Long Bridge" becomes "Long_Bridge".
std::string underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}
} // namespace

// The cache settles only once it holds 2 or more. While it is -1, 0 or 1 each call reads the saved
// key again, with 0 as the fallback, so a value saved later is still picked up; after it settles,
// a change to the key is not seen here.
int FireBaseCustomAnalytics::getConsentValue() {
    if (ConsentValue <= 1)
        ConsentValue = saved::get(keys::ConsentValue, 0);
    return ConsentValue;
}

void FireBaseCustomAnalytics::send(const std::string& eventName, std::initializer_list<std::string> before,
                                   std::initializer_list<std::string> after) {
    Engine& engine = Engine::current();
    // These lines are written before the service is even looked up, so they appear in the log
    // whether or not the event is sent.
    for (const auto& line : before)
        engine.log().info(line);
    AnalyticsSystem* analytics = engine.system<AnalyticsSystem>();
    // A missing analytics system is given the shape of a raised error, so the check below reports
    // it in the same way as a failure inside the service.
    AnalyticsSend sent = analytics ? analytics->cloudService().logEvent(eventName)
                                   : AnalyticsSend{AnalyticsResult::NotInitialized, true,
                                                   "analytics service is not available"};
    if (sent.raised) {
        engine.log().error("Analytics: Error in Analytics: " + sent.error);
        return;
    }
    // Before collection is enabled the service drops events quietly: nothing to report as sent.
    if (sent.result != AnalyticsResult::Ok)
        return;
    for (const auto& line : after)
        engine.log().info(line);
}

void FireBaseCustomAnalytics::logLevelStarted(const std::string& level) {
    send("level_started_" + level, {"level  " + level},
         {"Analytics: level_started" + level, "Analytics: logLevelStarted:" + level});
}

void FireBaseCustomAnalytics::logLevelStartedFree(const std::string& level) {
    send("level_started_Free_" + level, {"level  " + level},
         {"Analytics: level_started_Free" + level, "Analytics: logLevelStartedFree:" + level});
}

// The name is cleaned once and used for both the event and its log line, so the two carry the same
// text.
void FireBaseCustomAnalytics::logSelectVehicle(const std::string& level) {
    std::string t = underscored(level);
    send("select_vehicle_" + t, {}, {"Analytics: select_vehicle_" + t});
}

void FireBaseCustomAnalytics::logLevelPaused(const std::string& level) {
    std::string t = underscored(level);
    send("level_Paused_" + t, {}, {"Analytics: level_Paused_" + t});
}

void FireBaseCustomAnalytics::logLevelFailed(const std::string& level) {
    std::string t = underscored(level);
    send("level_failed_" + t, {}, {"Analytics: level_failed_" + t});
}

void FireBaseCustomAnalytics::logLevelCompleted(const std::string& level) {
    std::string t = underscored(level);
    send("level_completed_" + t, {}, {"Analytics: level_completed_" + t});
}

void FireBaseCustomAnalytics::logLevelSelection(const std::string& level) {
    send("level_selection_" + level, {"level  " + level},
         {"Analytics: level_selection" + level, "Analytics: logLevelSelection:" + level});
}

void FireBaseCustomAnalytics::logNotificationOpened(const std::string& level) {
    send("Open_" + level, {"level  " + level}, {"Analytics: Open_" + level});
}

void FireBaseCustomAnalytics::logLevelStarted(const std::string& world, const std::string& level,
                                              const std::string& levelNo) {
    std::string t = underscored(level);
    send("level_started_" + t + "_" + levelNo, {}, {"Analytics: level_started" + t + "_" + levelNo});
}

// The world goes into the second log line but not into the event name. For example "City", "Long
// Bridge" and "4" send level_failed_Long_Bridge_4 and log City:Long_Bridge:4 at the end of that
// line.
void FireBaseCustomAnalytics::logLevelFailed(const std::string& world, const std::string& level,
                                             const std::string& levelNo) {
    std::string t = underscored(level);
    send("level_failed_" + t + "_" + levelNo, {},
         {"Analytics: level_failed_" + t + "_" + levelNo,
          "Analytics: logLevelFailed:" + world + ":" + t + ":" + levelNo});
}

void FireBaseCustomAnalytics::logLevelCompleted(const std::string& world, const std::string& level,
                                                const std::string& levelNo) {
    std::string t = underscored(level);
    send("level_completed_" + t + "_" + levelNo, {}, {"Analytics: level_completed_" + t + "_" + levelNo});
}

// The caller supplies the whole name and no prefix is added: "Shop Open" is sent as Shop_Open.
void FireBaseCustomAnalytics::logDesignEvent(const std::string& eventName) {
    std::string t = underscored(eventName);
    send(t, {}, {"Analytics: " + t});
}

} // namespace skyramp
