#pragma once
#include "platform/render/Sky.h"

namespace skyramp::content {

// The music of each scene, by clip name (assets/sounds/make-music.sh makes them): one piece
// for every menu, one for driving in each location, two for the results screen.
inline constexpr const char* kMenuMusic = "music-menu";
inline constexpr const char* kResultsMusic = "music-results";          // a completed level
inline constexpr const char* kResultsFailMusic = "music-results-fail"; // time up or a lost car

// "music-drive-newyork", "music-drive-amazon", "music-drive-dubai", "music-drive-uk".
const char* locationMusicName(SkyLocation location);

} // namespace skyramp::content
