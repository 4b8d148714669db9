#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace skyramp {

// The share buttons of the menus: shares an invitation to the game (its title and the store
// link) through the device's share sheet. A press while a share is being prepared does nothing.
class NativeShareScrript : public Component {
public:
    bool isProcessing = false;
    std::string AppLinkURL;
    std::string shareText;
    std::string gameLink;
    // Shown when the invitation went to the clipboard (the desktop), to say so.
    SceneObject* copiedNotice = nullptr;

    NativeShareScrript();
    void shareImage();
    Sequence ShareScreenshot();
};

} // namespace skyramp
