/*
 * Sends events through the engine and cloud front ends and checks what reaches the journal and the
 * debug log. Both services write to one journal, where a field on each line tells them apart. The
 * senders are static and take no engine, so each test that sends first builds an Engine with an
 * AnalyticsSystem. Cloud events also need collection switched on, while engine events are recorded
 * without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/SavedState.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"
#include "services/analytics/CustomAnalytics.h"
#include "services/analytics/FireBaseCustomAnalytics.h"

using namespace skyramp;

namespace {

// Events of one service, in order, read back from the journal.
std::vector<std::string> eventsOf(const AnalyticsSystem& a, const std::string& service) {
    std::vector<std::string> out;
    for (const auto& line : a.journal().lines()) {
        // Each journal line must be a complete JSON document: parse throws on anything else, which
        // fails the calling test.
        auto j = nlohmann::json::parse(line);
        if (j["service"] == service)
            out.push_back(j["event"]);
    }
    return out;
}

// The engine is declared before the reference because the reference is initialised from it. No
// directory is passed here, unlike in the tests further down that look at the journal file.
struct AnalyticsFixture : ::testing::Test {
    Engine engine;
    AnalyticsSystem& analytics = engine.addSystem<AnalyticsSystem>();
    AnalyticsFixture() {
        engine.log().echoToStderr(false);
        analytics.cloudService().setCollectionEnabled(true);
    }
};

// Fails every send with an error, as a full disk would.
struct FailingEngineService : EngineAnalyticsService {
    int calls = 0;
    AnalyticsSend customEvent(const std::string&) override {
        ++calls;
        // The test below expects the name of the result code in the log, not this message.
        return {AnalyticsResult::TooManyRequests, true, "disk full"};
    }
};

} // namespace

TEST_F(AnalyticsFixture, EventNamesCarryTheNumber) {
    CustomAnalytics::LevelComplete(12);
    FireBaseCustomAnalytics::logLevelCompleted("12");
    CustomAnalytics::LevelFail(3);
    FireBaseCustomAnalytics::logLevelFailed("3");
    CustomAnalytics::VehicleSelection(3);
    CustomAnalytics::MainMenu("MainMenu");
    FireBaseCustomAnalytics::logLevelStartedFree("FreeMode");

    // The calls above alternate between the services, so filtering by service must still keep the
    // order in which each received its events.
    EXPECT_EQ(eventsOf(analytics, "engine"), (std::vector<std::string>{"Completed_Level12", "Failed_Level3",
                                                                       "Selected_Vehicle3", "MainMenu"}));
    EXPECT_EQ(eventsOf(analytics, "cloud"), (std::vector<std::string>{"level_completed_12", "level_failed_3",
                                                                      "level_started_Free_FreeMode"}));
    // One line for each of the four engine events. The cloud front end logs lines of its own
    // instead.
    EXPECT_EQ(engine.log().count("Analytics Work"), 4u);
    EXPECT_TRUE(engine.log().contains("Analytics: level_completed_12"));
    // The log wording differs from the event name, which is level_started_Free_FreeMode, so the
    // two are checked separately.
    EXPECT_TRUE(engine.log().contains("Analytics: logLevelStartedFree:FreeMode"));
}

TEST_F(AnalyticsFixture, SpacesBecomeUnderscoresOnlyForTheMarkedSenders) {
    struct Case {
        void (*sender)(const std::string&);
        const char* expectedEvent;
    };
    // The first five senders replace the space with an underscore and the last four keep it. The
    // events are compared by position, so the table's order is also the sending order.
    const Case cases[] = {
        {FireBaseCustomAnalytics::logSelectVehicle, "select_vehicle_red_car"},
        {FireBaseCustomAnalytics::logLevelPaused, "level_Paused_red_car"},
        {FireBaseCustomAnalytics::logLevelFailed, "level_failed_red_car"},
        {FireBaseCustomAnalytics::logLevelCompleted, "level_completed_red_car"},
        {FireBaseCustomAnalytics::logDesignEvent, "red_car"},
        {FireBaseCustomAnalytics::logLevelStarted, "level_started_red car"},
        {FireBaseCustomAnalytics::logLevelStartedFree, "level_started_Free_red car"},
        {FireBaseCustomAnalytics::logLevelSelection, "level_selection_red car"},
        {FireBaseCustomAnalytics::logNotificationOpened, "Open_red car"},
    };
    for (const Case& c : cases)
        c.sender("red car");
    auto events = eventsOf(analytics, "cloud");
    // Stops the test on a mismatch, because the loop below uses the event index to read the table.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i], cases[i].expectedEvent);
    EXPECT_TRUE(engine.log().contains("level  red car"));
    // The log line joins name and value directly, although the recorded event has an underscore
    // between them.
    EXPECT_TRUE(engine.log().contains("Analytics: level_startedred car"));
}

TEST_F(AnalyticsFixture, AFailingEngineSendIsRetriedOnceAndLogsTheResultCode) {
    auto failing = std::make_unique<FailingEngineService>();
    // Ownership moves to the analytics system on the next line, so a plain pointer is kept for
    // reading the call count.
    FailingEngineService* probe = failing.get();
    analytics.setEngineService(std::move(failing));
    CustomAnalytics::LevelStarted(4);
    // The first attempt and a single retry. The service fails every time, so further retries would
    // raise the count.
    EXPECT_EQ(probe->calls, 2);
    EXPECT_FALSE(engine.log().contains("Analytics Work"));
    EXPECT_EQ(engine.log().lines().back().text, "TooManyRequests");
}

TEST(Analytics, CloudErrorsAreLoggedInsteadOfTheSuccessLines) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/skyramp-analytics-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    // A directory where the journal file should be makes every write fail, even for root.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    Engine engine;
    engine.log().echoToStderr(false);
    engine.addSystem<AnalyticsSystem>(dir).cloudService().setCollectionEnabled(true);

    FireBaseCustomAnalytics::logLevelStarted("5");
    EXPECT_TRUE(engine.log().contains("level  5"));
    EXPECT_TRUE(engine.log().contains("Analytics: Error in Analytics: cannot open"));
    EXPECT_FALSE(engine.log().contains("Analytics: level_started5"));
    std::filesystem::remove_all(dir);
}

TEST(Analytics, CloudRecordsNothingUntilCollectionIsEnabledAndJournalIsJsonLines) {
    char tmpl[] = "/tmp/skyramp-analytics-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    Engine engine;
    engine.log().echoToStderr(false);
    auto& analytics = engine.addSystem<AnalyticsSystem>(dir);
    // Sent while collection is still off. The event must leave no trace in the journal and no
    // success line in the log.
    FireBaseCustomAnalytics::logLevelStarted("1");
    EXPECT_TRUE(eventsOf(analytics, "cloud").empty());
    EXPECT_FALSE(engine.log().contains("Analytics: level_started1")) << "no success line for a dropped event";
    analytics.cloudService().setCollectionEnabled(true);
    FireBaseCustomAnalytics::logLevelStarted("1");
    EXPECT_TRUE(engine.log().contains("Analytics: level_started1"));
    // A quote, a backslash and a newline all need escaping. An unescaped newline would split the
    // event over two journal lines and break the line-by-line reading below.
    CustomAnalytics::CustomEventModified("quote \" and \\ newline\n");

    // Read while the analytics system is still alive, so each event must already be in the file by
    // the time its send returns.
    std::ifstream file(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    // The enabled cloud event and the engine event. The one dropped earlier must not appear later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "cloud");
    EXPECT_EQ(lines[1]["event"], "quote \" and \\ newline\n");
    EXPECT_TRUE(lines[1]["time"].is_string());
    std::filesystem::remove_all(dir);
}

TEST(Analytics, ConsentValueIsReadFromTheStoreWhileAtMostOne) {
    Engine engine;
    // The cached value is static and shared by the whole process, so it is set to a known start
    // that still allows a read from the store.
    FireBaseCustomAnalytics::ConsentValue = -1;
    EXPECT_EQ(FireBaseCustomAnalytics::getConsentValue(), 0);
    saved::set(keys::ConsentValue, 5);
    // The cached value was 0, not above 1, so the store is read again and 5 is taken over.
    EXPECT_EQ(FireBaseCustomAnalytics::getConsentValue(), 5);
    saved::set(keys::ConsentValue, 1);
    EXPECT_EQ(FireBaseCustomAnalytics::getConsentValue(), 5) << "a cached value above 1 is kept";
    // Puts the cache back so that the 5 does not leak into tests that run later in the same
    // process.
    FireBaseCustomAnalytics::ConsentValue = -1;
}
