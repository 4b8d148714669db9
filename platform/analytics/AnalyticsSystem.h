#pragma once
#include <filesystem>
#include <memory>

#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/engine/EngineSystem.h"

namespace skyramp {

// Holds the two analytics services of the running game. By default both are the local ones
// writing to the journal; tests put in their own (failing ones, for example).
class AnalyticsSystem : public EngineSystem {
public:
    // Events go to `dataDir`/analytics.jsonl; with an empty path they are kept in memory only.
    explicit AnalyticsSystem(const std::filesystem::path& dataDir = {});

    EngineAnalyticsService& engineService() { return *engine_; }
    CloudAnalyticsService& cloudService() { return *cloud_; }
    void setEngineService(std::unique_ptr<EngineAnalyticsService> s) { engine_ = std::move(s); }
    void setCloudService(std::unique_ptr<CloudAnalyticsService> s) { cloud_ = std::move(s); }
    const AnalyticsJournal& journal() const { return journal_; }

private:
    AnalyticsJournal journal_;
    std::unique_ptr<EngineAnalyticsService> engine_;
    std::unique_ptr<CloudAnalyticsService> cloud_;
};

} // namespace skyramp
