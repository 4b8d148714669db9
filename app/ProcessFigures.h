#pragma once

namespace skyramp {

// Resident memory of this process in megabytes (0 when the system does not say).
double residentMegabytes();
// Seconds since the process was started by the system (to the kernel's clock tick, 10 ms).
double secondsSinceProcessStart();
// CPU seconds this process has used so far, all its threads (0 when the system does not say).
double processCpuSeconds();

} // namespace skyramp
