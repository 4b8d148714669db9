#pragma once
#include <string>

#include "core/SavedKeys.h"

namespace skyramp {

// A level's three star times, in seconds of the level clock from GO to the finish. A run at or
// under a time earns it; gold is the fastest. All zero: the level has none.
struct StarTimes {
    float gold = 0.0f, silver = 0.0f, bronze = 0.0f;
    bool given() const { return bronze > 0.0f; }
};

enum class StarTime { None, Bronze, Silver, Gold };

StarTime starTimeEarned(float runSeconds, const StarTimes& times);
const char* starTimeName(StarTime t); // "GOLD", "SILVER", "BRONZE" or ""

// A run time as the game shows it: minutes, seconds and tenths (78.46 s shows 1:18.4).
std::string runTimeText(float seconds);

// Keeps `seconds` as the level's best time when it is better than the one saved (or there is
// none); returns whether it was.
bool keepBestTime(int level, float seconds);

} // namespace skyramp
