/*
 * Turns a folder of level files into a catalogue and the catalogue into engine resources. A career
 * level starts out either read in full or listed by its label; the first request for a listed one
 * moves it to the full levels or, if it is broken, to the unavailable ones. The engine's catalogue
 * lives in its module state, so lookups, reloads and resource registration all work on the same
 * object.
 */
#include "content/LevelCatalog.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <regex>

#include "content/builders/LevelBuilder.h"
#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"

namespace skyramp::content {

namespace fs = std::filesystem;

namespace {

// Every career level and the free-roam map of the folder; career levels in full, or only
// listed with their labels.
LevelCatalog readCatalog(const std::string& directory, bool labelsOnly) {
    LevelCatalog catalog;
    fs::path dir = directory.empty() ? files::content("levels") : fs::path(directory);
    if (!files::isFolder(dir)) {
        catalog.errors.push_back(dir.string() + ": the level folder is missing");
        return catalog;
    }
    // The whole name must match and the number cannot start with 0, so level0.json and
    // level03.json are passed over without an error and no two files claim one number.
    static const std::regex careerName(R"(level([1-9][0-9]*)\.json)");
    for (const fs::path& file : files::listFiles(dir, ".json")) {
        std::smatch m;
        std::string name = file.filename().string();
        bool career = std::regex_match(name, m, careerName);
        if (!career && name != "freemode.json")
            continue;
        int number = 0;
        if (career) {
            const std::string digits = m[1].str();
            // from_chars reports an overflow instead of throwing. level10000.json parses but
            // exceeds the limit, a twenty-digit number does not fit an int, and both end in the
            // same error.
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (error != std::errc() || number > kHighestLevelNumber) {
                catalog.errors.push_back(file.string() + ": the level number is too large (at most " +
                                         std::to_string(kHighestLevelNumber) + ")");
                continue;
            }
        }
        if (career && labelsOnly) {
            LevelHeader header = readLevelHeader(file);
            if (header.label)
                catalog.listed.emplace(number, LevelCatalog::Listed{file, std::move(*header.label)});
            else {
                catalog.errors.push_back(header.error);
                catalog.unavailable.emplace(number, header.error);
            }
            continue;
        }
        // The free-roam map comes through here even when only labels are wanted, so it is read in
        // full in both modes.
        LevelLoad load = loadLevelFile(file);
        if (!load.level) {
            catalog.errors.push_back(load.error);
            if (career)
                catalog.unavailable.emplace(number, load.error);
            continue;
        }
        if (career)
            catalog.career.emplace(number, std::move(*load.level));
        else
            catalog.freeRoam = std::move(*load.level);
    }
    return catalog;
}

} // namespace

const LevelFile* LevelCatalog::level(int number) const {
    if (auto it = career.find(number); it != career.end())
        return &it->second;
    auto it = listed.find(number);
    if (it == listed.end())
        return nullptr;
    LevelLoad load = loadLevelFile(it->second.file);
    // The entry leaves the list whether or not the load worked, so a broken file is read and
    // reported once; later calls return null straight away. The erase must follow the load, which
    // still uses the entry's path.
    listed.erase(it);
    if (!load.level) {
        errors.push_back(load.error);
        unavailable.emplace(number, load.error);
        return nullptr;
    }
    return &career.emplace(number, std::move(*load.level)).first->second;
}

std::string LevelCatalog::label(int number) const {
    if (auto it = career.find(number); it != career.end())
        return it->second.label;
    auto it = listed.find(number);
    return it == listed.end() ? std::string() : it->second.label;
}

int LevelCatalog::highestLevel() const {
    // The map is sorted by number, so its last key is the highest. Unavailable levels do not
    // count, and an empty catalogue gives 0.
    const int full = career.empty() ? 0 : career.rbegin()->first;
    const int named = listed.empty() ? 0 : listed.rbegin()->first;
    return std::max(full, named);
}

LevelCatalog loadLevelCatalog(const std::string& directory) {
    return readCatalog(directory, false);
}

LevelCatalog listLevelCatalog(const std::string& directory) {
    return readCatalog(directory, true);
}

namespace {
// The engine's copy of the content folder's levels, read at the first request.
struct ShippedLevels {
    std::optional<LevelCatalog> catalog;
};

LevelCatalog& shippedLevels(Engine& engine) {
    std::optional<LevelCatalog>& levels = engine.moduleState<ShippedLevels>().catalog;
    if (!levels)
        levels = listLevelCatalog();
    return *levels;
}
} // namespace

const LevelCatalog& gameLevels() {
    if (Engine::hasCurrent())
        return shippedLevels(Engine::current());
    // Without an engine (test tables, tools) nothing can change them: the installed levels.
    static const LevelCatalog installed = listLevelCatalog();
    return installed;
}

const LevelCatalog& reloadGameLevels(Engine& engine) {
    LevelCatalog& levels = shippedLevels(engine);
    // Assigns into the same object, so references to the catalogue stay good, but the old levels
    // are destroyed: a LevelFile pointer obtained before the reload must not be used after it.
    levels = loadLevelCatalog();
    registerLevelResources(engine, levels);
    return levels;
}

void registerLevelResources(Engine& engine, const LevelCatalog& catalog) {
    for (const std::string& error : catalog.errors)
        engine.log().error("Level file not loaded: " + error);
    for (const auto& [number, level] : catalog.career)
        engine.resources().add(
            levelPrefab(level, "Level" + std::to_string(number), std::string(tags::Level)));
    if (catalog.freeRoam)
        engine.resources().add(levelPrefab(*catalog.freeRoam, "FreeMode", std::string(tags::FreeModeMap)));
}

const LevelFile* registerLevelResource(Engine& engine, int number) {
    const LevelCatalog& catalog = shippedLevels(engine);
    // Taken before level(), which removes the listed entry. It limits the log line to the request
    // that found the file broken, when level() has just stored the reason read below.
    const bool wasListed = catalog.listed.count(number) != 0;
    const LevelFile* level = catalog.level(number);
    const std::string name = "Level" + std::to_string(number);
    // A repeated request finds the resource by name and does not build the level again.
    if (level && !engine.resources().find(name))
        engine.resources().add(levelPrefab(*level, name, std::string(tags::Level)));
    if (!level && wasListed)
        engine.log().error("Level file not loaded: " + catalog.unavailable.at(number));
    return level;
}

} // namespace skyramp::content
