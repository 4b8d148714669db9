/*
 * Finds the asset and content folders and reads files from them. The installed location is worked
 * out once per process; each engine holds its own copy, which setContentDir changes, and lookups
 * go to the current engine's copy if there is one. The file helpers report failure through return
 * values and an optional error text instead of filesystem exceptions.
 */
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

// The folder of the running program, or an empty path when neither way finds it; installedRoots
// then keeps the built-in folders.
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
            // Normalising resolves ".." by text alone. Both subfolders must exist before either is
            // used, so assets and content are not mixed from two places.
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
    // A copy, so replacing one engine's content folder leaves the shared static untouched.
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

// As with any path join, an absolute argument replaces the folder instead of extending it.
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

std::optional<std::string> readText(const fs::path& file, std::string* error, size_t maxBytes) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    // Checked before opening, since opening a FIFO can block. Links are followed, and a missing
    // file passes on to fail at the open below.
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return fail(fs::is_directory(status) ? "is a directory, not a file" : "is not a regular file");
    // On failure the size is a huge value and means nothing, so ec is tested first and the buffer
    // then starts empty.
    const uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail("cannot be read");
    // Read at most one byte past the limit: a file that grows while it is read is still refused.
    std::string text(size_t(ec ? 0 : size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // Still good only if the full expected size arrived; a file that shrank stops here. A file
    // reporting size 0 is read entirely by this loop.
    if (in) {
        char chunk[4096];
        // The last, partial chunk fails the read but still has a count: 5000 further bytes come as
        // 4096, then 904, then 0.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, size_t(in.gcount()));
            if (text.size() > maxBytes)
                return fail("is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    if (in.bad())
        return fail("cannot be read");
    return text;
}

bool liesInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    const fs::path outer = fs::weakly_canonical(folder, ec);
    if (ec || outer.empty())
        return false;
    // Compares whole path parts, so /data/content2 is not inside /data/content, as a text prefix
    // would suggest. The folder counts as inside itself.
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator of the folder shows as an empty last part.
    return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension, std::string* error) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isFile(it->path()) && (extension.empty() || it->path().extension() == extension))
            out.push_back(it->path());
    // An error midway discards the names already found, so a partial list is not taken for a full
    // one.
    if (ec) {
        if (error)
            *error = "cannot be listed (" + ec.message() + ")";
        out.clear();
    }
    // Directory order is unspecified; sorting makes it repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace skyramp::files
