#include "app/ProcessFigures.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace skyramp {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double secondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command name
    // (field 2) may hold spaces, so count from the closing parenthesis.
    std::ifstream file("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && (fields >> field); ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return 0.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double sinceBoot = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    return sinceBoot - double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

double processCpuSeconds() {
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return 0.0;
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

} // namespace skyramp
