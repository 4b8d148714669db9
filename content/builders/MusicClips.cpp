/*
 * Picks the driving clip's name for a location by switch.
 */
#include "content/builders/MusicClips.h"

namespace skyramp::content {

const char* locationMusicName(SkyLocation location) {
    switch (location) {
    case SkyLocation::NewYork:
        return "music-drive-newyork";
    case SkyLocation::Amazon:
        return "music-drive-amazon";
    case SkyLocation::Dubai:
        return "music-drive-dubai";
    case SkyLocation::UK:
        return "music-drive-uk";
    }
    // A value outside the cases gets the New York music, not null.
    return "music-drive-newyork";
}

} // namespace skyramp::content
