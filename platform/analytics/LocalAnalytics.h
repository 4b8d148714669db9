/*
 * Two services that differ in what they refuse: the engine one rejects an empty name, the cloud
 * one rejects everything while collection is off.
 */
#pragma once
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AnalyticsService.h"

namespace skyramp {

// Both analytics services, recorded locally in the analytics journal.
class LocalEngineAnalytics : public EngineAnalyticsService {
public:
    explicit LocalEngineAnalytics(AnalyticsJournal& journal) : journal_(journal) {}
    AnalyticsSend customEvent(const std::string& name) override;

private:
    // Not owned: the journal must outlive the service.
    AnalyticsJournal& journal_;
};

class LocalCloudAnalytics : public CloudAnalyticsService {
public:
    explicit LocalCloudAnalytics(AnalyticsJournal& journal) : journal_(journal) {}
    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool collectionEnabled() const override { return enabled_; }
    AnalyticsSend logEvent(const std::string& name) override;

private:
    AnalyticsJournal& journal_;
    // Events logged while this is false are not queued, so enabling collection later does not
    // recover them.
    bool enabled_ = false;
};

} // namespace skyramp
