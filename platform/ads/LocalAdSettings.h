#pragma once
#include <optional>
#include <string_view>

namespace skyramp {

// How the local ad network behaves, so every path of the game's ad code can be seen on a
// desktop: ads that fill, that never fill, that fail to load or that fail to show.
struct LocalAdSettings {
    float fillRate = 1.0f;       // share of loads that get an ad; the others report "No fill"
    bool failLoads = false;      // every load fails with a network error
    bool failShows = false;      // every show fails
    float loadSeconds = 1.0f;    // real seconds a load takes (ads load while a menu pauses the game)
    float houseAdSeconds = 5.0f; // length of a full-screen house ad; a rewarded one pays at its end
};

// The modes of `--ads` and of the SKYRAMP_ADS environment setting: "fill", "nofill",
// "failload", "failshow". Nothing for anything else.
std::optional<LocalAdSettings> localAdSettingsForMode(std::string_view mode);

} // namespace skyramp
