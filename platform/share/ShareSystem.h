#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace skyramp {

// The device's way of sharing a text with other apps. On Android it is the send intent's share
// sheet; on the desktop the text goes to the clipboard (the player pastes it where they like);
// a run without a window keeps it in `shared` only.
class ShareSystem : public EngineSystem {
public:
    // Hands the text over; returns whether the device took it.
    bool shareText(const std::string& text);
    std::vector<std::string> shared; // every text handed over, in order
    // Installed by the windowed front end (clipboard) or the Android glue (send intent).
    std::function<bool(const std::string&)> sender;
};

} // namespace skyramp
