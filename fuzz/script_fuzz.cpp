// Any text as a play-through script: parsed or refused with a line, and every number handed to
// the runner is one it can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    skyramp::Script script =
        skyramp::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
    for (const auto& command : script.commands)
        for (double n : command.numbers)
            if (!std::isfinite(n) || std::fabs(n) > 1e6)
                __builtin_trap();
    return 0;
}
