#include "platform/render/DriverMemory.h"

#include <cstdint>
#include <dlfcn.h>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace skyramp {

void startLoadingGlDriver() {
    std::thread([] {
        // Debian's Mesa: one driver file under every driver's name; the handle is kept, as the
        // GL library will load the same file.
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            if (dlopen(path, RTLD_NOW | RTLD_GLOBAL))
                return;
    }).detach();
}

double releaseShaderCompilerCode() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    double released = 0.0;
    while (std::getline(maps, line)) {
        // Only the executable text (LLVM's and the Mesa driver's): read-only data holds
        // relocated pointers, which must stay.
        if (line.find(" r-xp ") == std::string::npos ||
            (line.find("/libLLVM") == std::string::npos && line.find("_dri.so") == std::string::npos))
            continue;
        std::istringstream fields(line);
        uintptr_t start = 0, end = 0;
        char dash = 0;
        fields >> std::hex >> start >> dash >> end;
        if (dash != '-' || end <= start)
            continue;
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0)
            released += double(end - start);
    }
    malloc_trim(0);
    return released / (1024.0 * 1024.0);
}

} // namespace skyramp
