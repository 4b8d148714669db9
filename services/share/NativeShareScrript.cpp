#include "services/share/NativeShareScrript.h"

#include "BuildConfig.h"
#include "platform/engine/Engine.h"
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
    // The invitation carries text only, the title and the link with no separator between them.
    if (auto* share = engine().system<ShareSystem>(); share && share->shareText(shareText + gameLink))
        isProcessing = false;
}

} // namespace skyramp
