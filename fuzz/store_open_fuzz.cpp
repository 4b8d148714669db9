// Any bytes as save.db: the store opens (moving a damaged file aside) or says why not, and an
// opened store reads and writes without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/SavedState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Utf8Check.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory-backed /dev/shm when there is one: the store syncs every write to disk.
    struct ScratchDir {
        fs::path path;
        ScratchDir() {
            std::string tmpl = fs::is_directory("/dev/shm") ? "/dev/shm/skyramp-store-fuzz-XXXXXX"
                                                            : "/tmp/skyramp-store-fuzz-XXXXXX";
            path = mkdtemp(tmpl.data());
        }
        ~ScratchDir() { fs::remove_all(path); }
    };
    static const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    std::ofstream(dir / skyramp::KeyValueStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    skyramp::Log log;
    log.echoToStderr(false);
    auto opened = skyramp::KeyValueStore::open(dir, log);
    if (!opened.store)
        return 0;
    skyramp::saved::declareCatalogue(*opened.store);
    for (const auto& entry : opened.store->entries()) {
        (void)opened.store->hasKey(entry.key);
        const auto* text = std::get_if<std::string>(&entry.value);
        if (!skyramp::utf8::valid(entry.key) || (text && !skyramp::utf8::valid(*text)))
            __builtin_trap(); // what the store holds prints as JSON
    }
    (void)opened.store->addInt("TotalEarning", INT32_MAX); // sums saturate
    if (!opened.store->setInt("TotalEarning", 350) && opened.store->saveProblem().empty())
        __builtin_trap(); // a refused write always says why
    return 0;
}
