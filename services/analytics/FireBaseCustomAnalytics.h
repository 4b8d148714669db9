#pragma once
#include <initializer_list>
#include <string>

namespace skyramp {

// Senders of the cloud analytics service. Each logs its lines on success; any error is logged
// as "Analytics: Error in Analytics: ..." and goes no further.
class FireBaseCustomAnalytics {
public:
    // Cached analytics consent; -1 until first read.
    static inline int ConsentValue = -1;
    static int getConsentValue();

    static void logLevelStarted(const std::string& level);
    static void logLevelStartedFree(const std::string& level);
    static void logSelectVehicle(const std::string& level);
    static void logLevelPaused(const std::string& level);
    static void logLevelFailed(const std::string& level);
    static void logLevelCompleted(const std::string& level);
    static void logLevelSelection(const std::string& level);
    static void logNotificationOpened(const std::string& level);
    static void logLevelStarted(const std::string& world, const std::string& level,
                                const std::string& levelNo);
    static void logLevelFailed(const std::string& world, const std::string& level,
                               const std::string& levelNo);
    static void logLevelCompleted(const std::string& world, const std::string& level,
                                  const std::string& levelNo);
    static void logDesignEvent(const std::string& eventName);

private:
    // Logs `before`, sends `eventName`, then logs `after`; on an error logs it instead of `after`.
    static void send(const std::string& eventName, std::initializer_list<std::string> before,
                     std::initializer_list<std::string> after);
};

} // namespace skyramp
