/*
 * Turns a mode name into settings by changing at most one field of the defaults; matching is exact
 * and case-sensitive, so an empty or unknown name gives nullopt.
 */
#include "platform/ads/LocalAdSettings.h"

namespace skyramp {

std::optional<LocalAdSettings> localAdSettingsForMode(std::string_view mode) {
    LocalAdSettings settings;
    if (mode == "fill")
        return settings;
    if (mode == "nofill") {
        settings.fillRate = 0.0f;
        return settings;
    }
    if (mode == "failload") {
        settings.failLoads = true;
        return settings;
    }
    if (mode == "failshow") {
        settings.failShows = true;
        return settings;
    }
    return std::nullopt;
}

} // namespace skyramp
