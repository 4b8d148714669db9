/*
 * Grades a run time against a level's star times, writes it as text, and saves it when it beats
 * the level's best.
 */
#include "core/RunTimes.h"

#include <cmath>
#include <cstdio>

#include "core/SavedState.h"

namespace skyramp {

StarTime starTimeEarned(float runSeconds, const StarTimes& times) {
    if (!times.given() || runSeconds <= 0.0f)
        return StarTime::None;
    // The fastest star is tested first, so a run gets the highest one it earns: against 60, 80 and
    // 100, a run of 75 misses gold and takes silver.
    if (runSeconds <= times.gold)
        return StarTime::Gold;
    if (runSeconds <= times.silver)
        return StarTime::Silver;
    if (runSeconds <= times.bronze)
        return StarTime::Bronze;
    return StarTime::None;
}

const char* starTimeName(StarTime t) {
    switch (t) {
    case StarTime::Gold:
        return "GOLD";
    case StarTime::Silver:
        return "SILVER";
    case StarTime::Bronze:
        return "BRONZE";
    case StarTime::None:
        break;
    }
    return "";
}

std::string runTimeText(float seconds) {
    // Tenths truncated, as a stopwatch shows them: 18.46 s is 0:18.4, never 0:18.5.
    const long tenths = long(std::floor(std::max(seconds, 0.0f) * 10.0f + 1e-3f));
    char text[32];
    // 78.46 s makes 784 tenths: 784 / 600 is 1 minute, 78 % 60 is 18 seconds, 784 % 10 is 4.
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

bool keepBestTime(int level, float seconds) {
    // This comes before keys::bestTime, which throws for a level out of range; the negated
    // comparison also turns away NaN.
    if (level < 1 || level > keys::kCareerLevelCount || !(seconds > 0.0f))
        return false;
    const keys::FloatKey key = keys::bestTime(level);
    const float best = saved::get(key);
    if (best > 0.0f && best <= seconds)
        return false;
    saved::set(key, seconds);
    return true;
}

} // namespace skyramp
