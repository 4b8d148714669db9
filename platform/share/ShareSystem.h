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
    // An invitation: the title and the link, joined by `joiner`. The send intent's share sheet
    // lays the text out itself and gets them joined as they are; the clipboard gets a line
    // break between them, so the pasted text reads as two lines.
    bool shareInvitation(const std::string& title, const std::string& link);
    std::string joiner;
    // Whether the text goes to the clipboard, so the game tells the player it was copied.
    bool copies = false;
    std::vector<std::string> shared; // every text handed over, in order
    // Installed by the windowed front end (clipboard) or the Android glue (send intent).
    std::function<bool(const std::string&)> sender;
};

} // namespace skyramp
