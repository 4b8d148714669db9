#include "content/LevelCatalog.h"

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

LevelCatalog loadLevelCatalog(const std::string& directory) {
    LevelCatalog catalog;
    fs::path dir = directory.empty() ? files::content("levels") : fs::path(directory);
    if (!files::isFolder(dir)) {
        catalog.errors.push_back(dir.string() + ": the level folder is missing");
        return catalog;
    }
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
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (error != std::errc() || number > kHighestLevelNumber) {
                catalog.errors.push_back(file.string() + ": the level number is too large (at most " +
                                         std::to_string(kHighestLevelNumber) + ")");
                continue;
            }
        }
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

namespace {
// The engine's copy of the content folder's levels, read at the first request.
struct ShippedLevels {
    std::optional<LevelCatalog> catalog;
};

LevelCatalog& shippedLevels(Engine& engine) {
    std::optional<LevelCatalog>& levels = engine.moduleState<ShippedLevels>().catalog;
    if (!levels)
        levels = loadLevelCatalog();
    return *levels;
}
} // namespace

const LevelCatalog& gameLevels() {
    if (Engine::hasCurrent())
        return shippedLevels(Engine::current());
    // Without an engine (test tables, tools) nothing can change them: the installed levels.
    static const LevelCatalog installed = loadLevelCatalog();
    return installed;
}

const LevelCatalog& reloadGameLevels(Engine& engine) {
    LevelCatalog& levels = shippedLevels(engine);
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

} // namespace skyramp::content
