/*
 * Sends the game's invitation as a sequence: a press starts it unless isProcessing is set, and the
 * end of the frame is awaited before the share system gets the text and link.
 */
#include "services/share/NativeShareScrript.h"

#include "BuildConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/share/ShareSystem.h"

namespace skyramp {

NativeShareScrript::NativeShareScrript()
    : shareText(build::kShareTitle),
      gameLink(std::string("Download the game on play store at \n ") + build::kStoreUrl) {}

void NativeShareScrript::shareImage() {
    if (isProcessing)
        return;
    startSequence(ShareScreenshot(), "ShareScreenshot");
}

Sequence NativeShareScrript::ShareScreenshot() {
    isProcessing = true;
    co_await EndOfFrame{};
    // The invitation carries text only, the title and the link.
    auto* share = engine().system<ShareSystem>();
    if (share && share->shareInvitation(shareText, gameLink)) {
        isProcessing = false;
        // Only a share system that copies needs the notice, and a menu may have none set.
        if (share->copies && copiedNotice)
            copiedNotice->show();
    }
}

} // namespace skyramp
