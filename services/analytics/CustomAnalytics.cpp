/*
 * Turns game moments into event names and passes them to the engine's analytics service. Each
 * public sender builds a name, in most cases a fixed prefix plus a number, and hands it to send,
 * which finds the service through the current Engine for each attempt, so nothing is cached
 * between events. Callers get no result back; the outcome goes to the engine log.
 */
#include "services/analytics/CustomAnalytics.h"

#include "platform/analytics/AnalyticsSystem.h"
#include "platform/engine/Engine.h"

namespace skyramp {

namespace {
// A missing analytics system comes back as a raised NotInitialized result, so send treats it like
// a failed call and needs no null check.
AnalyticsSend sendThrough(Engine& engine, const std::string& name) {
    AnalyticsSystem* analytics = engine.system<AnalyticsSystem>();
    if (!analytics)
        return {AnalyticsResult::NotInitialized, true, "analytics service is not available"};
    return analytics->engineService().customEvent(name);
}
} // namespace

void CustomAnalytics::send(const std::string& eventName) {
    Engine& engine = Engine::current();
    AnalyticsSend first = sendThrough(engine, eventName);
    // Success is judged by raised alone; the result code of a first attempt that did not raise is
    // not looked at.
    if (!first.raised) {
        engine.log().info("Analytics Work");
        return;
    }
    AnalyticsSend second = sendThrough(engine, eventName);
    engine.log().info(analyticsResultName(second.result));
}

void CustomAnalytics::MainMenu(const std::string& EventName) {
    send(EventName);
}
// The number follows the prefix with no separator: VehicleSelection(3) sends Selected_Vehicle3.
void CustomAnalytics::VehicleSelection(int VehicleName) {
    send("Selected_Vehicle" + std::to_string(VehicleName));
}
void CustomAnalytics::LevelStarted(int level) {
    send("Started_Level" + std::to_string(level));
}
void CustomAnalytics::LevelPause(int level) {
    send("Paused_Level" + std::to_string(level));
}
void CustomAnalytics::LevelFail(int level) {
    send("Failed_Level" + std::to_string(level));
}
void CustomAnalytics::LevelComplete(int level) {
    send("Completed_Level" + std::to_string(level));
}
void CustomAnalytics::CustomEventModified(const std::string& EventName) {
    send(EventName);
}
void CustomAnalytics::ModeSelection(int ModeName) {
    send("Selected_Mode" + std::to_string(ModeName));
}
void CustomAnalytics::LevelSelection(int level) {
    send("Selected_Level" + std::to_string(level));
}
void CustomAnalytics::LevelResume(int level) {
    send("Resumed_Level" + std::to_string(level));
}
void CustomAnalytics::Restart(int level) {
    send("Restarted_Level" + std::to_string(level));
}
void CustomAnalytics::NextLevel(int level) {
    send("Next_Level" + std::to_string(level));
}

} // namespace skyramp
