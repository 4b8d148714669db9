// Any text as a career level file: the loader reports a problem or returns a level, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/loaders/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"level1.json", "freemode.json"}) {
        skyramp::content::LevelLoad load = skyramp::content::parseLevel(text, name);
        if (load.level.has_value() != load.error.empty())
            __builtin_trap(); // exactly one of a level and an error
    }
    return 0;
}
