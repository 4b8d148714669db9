/*
 * Applies requests to the device: each setter stores the new state, then passes it to a callback
 * if the front end installed one, so a headless run still keeps a readable record. Links must
 * first equal one of the build's configured addresses.
 */
#include "platform/engine/Device.h"
#include "BuildConfig.h"
#include "platform/engine/Log.h"

namespace skyramp {

void Device::setScreenNeverSleeps(bool on) {
    neverSleep_ = on;
    if (screenSleepApplier)
        screenSleepApplier(on);
}

// A size with a zero or negative side is dropped whole, so the fullScreen argument that came with
// it is ignored too.
void Device::setResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        log_.error("Ignored a screen resolution of " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
    if (resolutionApplier)
        resolutionApplier(width, height, fullScreen);
}

void Device::setNativeResolution(int width, int height) {
    nativeWidth_ = width;
    nativeHeight_ = height;
}

void Device::quit() {
    if (!quitRequested_)
        log_.info("Application quit requested");
    quitRequested_ = true;
}

bool Device::isConfiguredLink(const std::string& url) {
    return url == build::kStoreUrl || url == build::kDeveloperUrl || url == build::kPrivacyUrl;
}

bool Device::openLink(const std::string& url) {
    if (!isConfiguredLink(url)) {
        log_.error("Refused to open a link that is not configured in the build: " + url);
        return false;
    }
    // Recorded before the opener is looked up, so it is listed even when none is installed.
    opened_.push_back(url);
    log_.info("Opening link " + url);
    if (linkOpener)
        linkOpener(url);
    return true;
}

} // namespace skyramp
