/*
 * Names the result codes and records events in the journal under "engine" or "cloud". An error
 * text from the journal becomes WriteFailed with `raised` set, while a refusal (empty engine event
 * name, collection off) returns its code without raising.
 */
#include "platform/analytics/LocalAnalytics.h"

namespace skyramp {

const char* analyticsResultName(AnalyticsResult r) {
    switch (r) {
    case AnalyticsResult::Ok:
        return "Ok";
    case AnalyticsResult::NotInitialized:
        return "NotInitialized";
    case AnalyticsResult::AnalyticsDisabled:
        return "AnalyticsDisabled";
    case AnalyticsResult::TooManyRequests:
        return "TooManyRequests";
    case AnalyticsResult::InvalidData:
        return "InvalidData";
    case AnalyticsResult::WriteFailed:
        return "WriteFailed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

AnalyticsSend LocalEngineAnalytics::customEvent(const std::string& name) {
    if (name.empty())
        return {AnalyticsResult::InvalidData, false, {}};
    std::string error = journal_.append("engine", name);
    if (!error.empty())
        return {AnalyticsResult::WriteFailed, true, error};
    // Empty braces keep the member defaults: Ok, not raised, no error text.
    return {};
}

AnalyticsSend LocalCloudAnalytics::logEvent(const std::string& name) {
    if (!enabled_)
        return {AnalyticsResult::AnalyticsDisabled, false, {}}; // dropped quietly, as before consent
    std::string error = journal_.append("cloud", name);
    if (!error.empty())
        return {AnalyticsResult::WriteFailed, true, error};
    return {};
}

} // namespace skyramp
