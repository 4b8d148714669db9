#include "content/LevelCatalog.h"

#include <charconv>
#include <filesystem>
#include <regex>

#include "BuildConfig.h"
#include "content/builders/LevelBuilder.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

namespace fs = std::filesystem;

LevelCatalog loadLevelCatalog(const std::string& directory) {
    LevelCatalog catalog;
    fs::path dir = directory.empty() ? fs::path(build::kContentDir) / "levels" : fs::path(directory);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        catalog.errors.push_back(dir.string() + ": the level folder is missing");
        return catalog;
    }
    static const std::regex careerName(R"(level([1-9][0-9]*)\.json)");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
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

const LevelCatalog& gameLevels() {
    static const LevelCatalog catalog = loadLevelCatalog();
    return catalog;
}

void registerLevelResources(Engine& engine, const LevelCatalog& catalog) {
    for (const std::string& error : catalog.errors)
        engine.log().error("Level file not loaded: " + error);
    for (const auto& [number, level] : catalog.career)
        engine.resources().add(levelPrefab(level, "Level" + std::to_string(number), "Level"));
    if (catalog.freeRoam)
        engine.resources().add(levelPrefab(*catalog.freeRoam, "FreeMode", "FreeModeMap"));
}

} // namespace skyramp::content
