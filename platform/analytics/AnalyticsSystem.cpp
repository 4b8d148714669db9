/*
 * Ties both services to one journal; journal_ is declared before them, so it exists when they take
 * their references.
 */
#include "platform/analytics/AnalyticsSystem.h"

namespace skyramp {

AnalyticsSystem::AnalyticsSystem(const std::filesystem::path& dataDir)
    : journal_(dataDir.empty() ? std::filesystem::path{} : dataDir / AnalyticsJournal::kFileName),
      engine_(std::make_unique<LocalEngineAnalytics>(journal_)),
      cloud_(std::make_unique<LocalCloudAnalytics>(journal_)) {}

} // namespace skyramp
