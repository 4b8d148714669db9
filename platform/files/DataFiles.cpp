#include "platform/files/DataFiles.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "BuildConfig.h"
#include "platform/engine/Engine.h"

namespace skyramp::files {

namespace fs = std::filesystem;

namespace {

struct Roots {
    fs::path assets;
    fs::path content;
};

fs::path executableDir() {
    // Linux names the running program itself; asking SDL would load it and its libraries.
    std::error_code error;
    if (fs::path self = fs::read_symlink("/proc/self/exe", error); !error && self.has_parent_path())
        return self.parent_path() / "";
    char* base = SDL_GetBasePath(); // works before SDL_Init
    if (!base)
        return {};
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

// Where this build's data lies: found once, the same for every engine.
const Roots& installedRoots() {
    static const Roots r = [] {
        Roots found{build::kAssetDir, build::kContentDir};
        fs::path exe = executableDir();
        if (!exe.empty()) {
            fs::path installed = (exe / build::kDataDirFromBinDir).lexically_normal();
            std::error_code ec;
            if (fs::is_directory(installed / "assets", ec) && fs::is_directory(installed / "content", ec))
                found = {installed / "assets", installed / "content"};
        }
        return found;
    }();
    return r;
}

// The folders one engine reads, the installed ones until --content replaces its content folder.
struct EngineRoots {
    Roots roots = installedRoots();
};

const Roots& roots() {
    return Engine::hasCurrent() ? Engine::current().moduleState<EngineRoots>().roots : installedRoots();
}

} // namespace

const fs::path& assetDir() {
    return roots().assets;
}
const fs::path& contentDir() {
    return roots().content;
}
void setContentDir(fs::path dir) {
    if (!Engine::hasCurrent())
        throw std::logic_error("setContentDir: there is no engine whose content folder it would be");
    Engine::current().moduleState<EngineRoots>().roots.content = std::move(dir);
}

fs::path asset(std::string_view relative) {
    return assetDir() / relative;
}
fs::path content(std::string_view relative) {
    return contentDir() / relative;
}

bool isFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool isFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

std::optional<std::string> readText(const fs::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    if (!in || in.bad() || isFolder(file)) {
        if (error)
            *error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension, std::string* error) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isFile(it->path()) && (extension.empty() || it->path().extension() == extension))
            out.push_back(it->path());
    if (ec) {
        if (error)
            *error = "cannot be listed (" + ec.message() + ")";
        out.clear();
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace skyramp::files
