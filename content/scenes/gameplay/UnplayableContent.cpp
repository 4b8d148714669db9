#include "content/scenes/gameplay/UnplayableContent.h"

#include "content/LevelCatalog.h"
#include "content/builders/ProblemStrip.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

namespace {

constexpr const char* kStripName = "UnplayableContent";

// "Car7" for a career car, "FreeModeCar" in free roam: the vehicle the scene will instantiate.
std::string wantedVehicle(bool freeRoam) {
    return freeRoam ? std::string("FreeModeCar") : "Car" + std::to_string(saved::get(keys::Vehicle));
}

// A vehicle that loaded, the first car of the garage first.
const Prefab* standInVehicle(const Resources& resources) {
    for (const std::string& name : {std::string("Car0"), std::string("FreeModeCar")})
        if (const Prefab* p = resources.find(name))
            return p;
    for (const std::string& name : resources.names())
        if (name.rfind("Car", 0) == 0 && name.find_first_not_of("0123456789", 3) == std::string::npos)
            return resources.find(name);
    return nullptr;
}

// What the log says (the file and its fault) and what the player reads on screen.
struct Problem {
    std::string logged, shown;
};

// The problem with the level to be driven, or nothing when it loads.
Problem skipBrokenLevel(const LevelCatalog& catalog) {
    const int wanted = saved::get(keys::Level);
    const int highest = catalog.highestLevel();
    if (highest == 0 || catalog.level(wanted)) // level() reads it in full: only then is a fault known
        return {};
    auto broken = catalog.unavailable.find(wanted);
    const std::string why =
        broken != catalog.unavailable.end() ? broken->second : "there is no level " + std::to_string(wanted);
    int instead = 0;
    for (int n = wanted + 1; n <= highest && !instead; ++n)
        instead = catalog.level(n) ? n : 0;
    for (int n = 1; n < wanted && !instead; ++n)
        instead = catalog.level(n) ? n : 0;
    if (!instead)
        return {"Level " + std::to_string(wanted) + " cannot be played (" + why +
                    ") and no other level loads",
                "No level could be loaded"};
    saved::set(keys::Level, instead);
    const std::string moved = "level " + std::to_string(instead) + " instead";
    return {"Level " + std::to_string(wanted) + " cannot be played (" + why + "): " + moved,
            "Level " + std::to_string(wanted) + " could not be loaded: " + moved};
}

Problem standInForBrokenVehicle(Engine& engine) {
    const std::string wanted = wantedVehicle(saved::get(keys::FreeMode) == 1);
    Resources& resources = engine.resources();
    if (resources.find(wanted))
        return {};
    const Prefab* standIn = standInVehicle(resources);
    if (!standIn)
        return {}; // no vehicle loaded at all: nothing can stand in
    resources.add(Prefab{wanted, standIn->build});
    const std::string text = "Vehicle " + wanted + " did not load: " + standIn->name + " stands in for it";
    return {text + " (see the vehicle file errors above)", text};
}

} // namespace

void skipUnplayableContent(Engine& engine, const LevelCatalog& catalog) {
    const bool freeRoam = saved::get(keys::FreeMode) == 1;
    std::string problems;
    for (const Problem& problem :
         {freeRoam ? Problem{} : skipBrokenLevel(catalog), standInForBrokenVehicle(engine)}) {
        if (problem.logged.empty())
            continue;
        engine.log().error(problem.logged);
        problems += (problems.empty() ? "" : "\n") + problem.shown;
    }
    if (!problems.empty())
        showProblemStrip(engine, kStripName, problems, 8.0f);
}

} // namespace skyramp::content
