#pragma once
#include <string>

namespace skyramp {

// Result codes of the engine's custom-event service.
enum class AnalyticsResult {
    Ok,
    NotInitialized,
    AnalyticsDisabled,
    TooManyRequests,
    InvalidData,
    WriteFailed
};
const char* analyticsResultName(AnalyticsResult r);

// The outcome of one send: `raised` is set when the send failed with an error (a write that did
// not reach the disk, a service that is not there); `result` is the service's code either way.
struct AnalyticsSend {
    AnalyticsResult result = AnalyticsResult::Ok;
    bool raised = false;
    std::string error;
};

// The engine's analytics service: custom events without parameters.
class EngineAnalyticsService {
public:
    virtual ~EngineAnalyticsService() = default;
    virtual AnalyticsSend customEvent(const std::string& name) = 0;
};

// The cloud analytics service. It records nothing until collection is enabled (the advertising
// manager enables it once the service's dependency check has finished).
class CloudAnalyticsService {
public:
    virtual ~CloudAnalyticsService() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    virtual AnalyticsSend logEvent(const std::string& name) = 0;
};

} // namespace skyramp
